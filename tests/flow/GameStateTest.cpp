// The game state facade: phase flag, level progress bar, level caption, camera scale.
#include <gtest/gtest.h>

#include <climits>

#include "FlowFixture.h"
#include "flow/LevelFillBar.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"

namespace test {
namespace {

class GameState : public FlowTest {};

TEST_F(GameState, PhaseFlagIsWhatWasLastSet) {
  EXPECT_FALSE(SA::IsGame());
  EXPECT_TRUE(SA::IsGame(true));
  EXPECT_TRUE(SA::IsGame());
  EXPECT_FALSE(SA::IsGame(false));
  EXPECT_FALSE(SA::Hide::isGame);
}

TEST_F(GameState, ProgressBarIsHiddenInTheMenuShownByFirstFillAndFilledOnlyDuringTheGame) {
  eng::GameObject* go = nullptr;
  LevelFillBar* bar = nullptr;
  eng::Image* fill = nullptr;
  {
    eng::BuildScope scope;
    go = eng::GameObject::Create("LevelFillBar");
    bar = go->AddComponent<LevelFillBar>();
    fill = eng::GameObject::Create("Fill", &go->transform())->AddComponent<eng::Image>();
    fill->type = eng::Image::Type::Filled;
    fill->fillAmount = 0.0f;
    bar->image = fill;
  }
  EXPECT_EQ(LevelFillBar::fillBar, bar);
  EXPECT_FALSE(go->activeSelf());

  Step(3);  // menu
  EXPECT_FALSE(go->activeSelf());

  SA::SetFill(0.0f);
  EXPECT_TRUE(go->activeSelf());
  SA::SetFill(0.4f);
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);  // not in the game phase yet

  SA::IsGame(true);
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
  SA::SetFill(0.75f);
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);

  SA::IsGame(false);
  SA::SetFill(0.1f);
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);  // keeps its last fill after the run
  EXPECT_FLOAT_EQ(Values::fillBar, 0.1f);

  eng::Destroy(go);
  Step();
  EXPECT_EQ(LevelFillBar::fillBar, nullptr);
  SA::SetFill(0.5f);  // no bar in the scene: the value is still kept
  EXPECT_FLOAT_EQ(Values::fillBar, 0.5f);
}

TEST_F(GameState, LevelCaptionShowsTheLevelCountingFromOne) {
  EXPECT_EQ(SA::GetLevelText(), "LEVEL 1");
  Values::currentLevel = 41;
  EXPECT_EQ(SA::GetLevelText(), "LEVEL 42");
  Values::currentLevel = INT_MAX;
  EXPECT_EQ(SA::GetLevelText(), "LEVEL 2147483648");
}

TEST_F(GameState, CameraScaleGrowsOnlyOnScreensAboutTwiceAsTallAsWide) {
  struct Case {
    int w, h;
    float expected;
  };
  const Case cases[] = {
      {720, 1280, 1.0f},      // 0.5625 cuts to 0.5: the formula, which gives 1
      {1080, 2340, 1.21875f}, // 0.46
      {1536, 2048, 1.0f},     // 0.75: no formula
      {1080, 2160, 1.125f},   // exactly 1:2
      {1200, 1920, 1.0f},     // 0.625 cuts to 0.6
      {0, 1280, 1.0f},        // a window with no width
  };
  for (const Case& c : cases) {
    float aspect = c.h > 0 ? static_cast<float>(c.w) / static_cast<float>(c.h) : 0.0f;
    EXPECT_FLOAT_EQ(SA::CameraScale(aspect, c.w, c.h), c.expected) << c.w << " x " << c.h;
  }
}

TEST_F(GameState, CameraScaleReadsTheMainCameraAndTheScreen) {
  const int w = eng::Screen::width, h = eng::Screen::height;
  eng::Screen::SetSize(1080, 2340);
  EXPECT_FLOAT_EQ(SA::CameraScale(), 1.21875f);  // no camera: the screen's shape
  auto* camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  camera->gameObject()->tag = "MainCamera";
  Step();
  EXPECT_FLOAT_EQ(SA::CameraScale(), 1.21875f);
  camera->SetAspect(0.75f);  // a camera drawing a wider picture than the screen
  EXPECT_FLOAT_EQ(SA::CameraScale(), 1.0f);
  eng::Screen::SetSize(w, h);
}

}  // namespace
}  // namespace test
