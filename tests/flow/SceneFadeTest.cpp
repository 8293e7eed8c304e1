// Scene changes behind the fade: covering, swallowing taps, one change at a time, the
// listeners of the fade event, and the loading bar's pace.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "ui_kit/UiBuild.h"
#include "flow/SceneFade.h"
#include "flow/Fade.h"
#include "flow/LoadBar.h"
#include "flow/LoadScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "ui_kit/Resources.h"

namespace test {
namespace {

// One scene with a button in the middle of the screen and the fade over it.
class SceneFade : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    eng::Screen::SetSize(405, 720);
    eng::SceneManager::Register(1, "Game", [this] {
      ++builds;
      eng::GameObject::Create("Resources")->AddComponent<Resources>();
      eng::GameObject* canvas = content::UiCanvas("Canvas", CanvasType::None, 0);
      content::UiButton("Button", &canvas->transform(), {0, 0}, "PRESS", {}, [this] { ++presses; });
      content::BuildSceneFade();
    });
    world().LoadSceneNow(1);
  }
  void TearDown() override {
    eng::SceneManager::ClearRegistry();
    FlowTest::TearDown();
  }
  void FadeIn() { ASSERT_TRUE(StepUntil([] { return Fade::scr && !Fade::scr->animate; }, 30)); }
  const eng::Vector2 centre{202.5f, 360.0f};

  int builds = 0;
  int presses = 0;
};

TEST_F(SceneFade, TheSceneOpensFromOpaqueAndTakesTapsOnlyOnceClear) {
  EXPECT_EQ(Fade::scr->alpha, 1.0f);
  Tap(centre);
  EXPECT_EQ(presses, 0) << "the fade-in swallows it";
  FadeIn();
  EXPECT_EQ(Fade::scr->alpha, 0.0f);
  // A full fade takes 1 / 3.75 s: 16 frames at 60 a second, in real time.
  EXPECT_EQ(eng::Time::frameCount, 16);
  Tap(centre);
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneFade, AReloadFadesOutReloadsAndFadesInAndTapsOnTheWayReachNothing) {
  FadeIn();
  SA::LoadScene(-1);
  Step();
  Tap(centre);  // during the fade-out
  EXPECT_EQ(presses, 0);
  ASSERT_TRUE(StepUntil([this] { return builds == 2; }, 30));
  Tap(centre);  // opaque, in the new scene
  EXPECT_EQ(presses, 0);
  FadeIn();
  Tap(centre);
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneFade, ASecondChangeWhileTheScreenClosesIsIgnored) {
  FadeIn();
  int actions = 0;
  SA::LoadScene(-1);
  Step(3);
  SA::LoadScene(-1);
  SA::LoadScene(-1, [&] { ++actions; });
  EXPECT_EQ(Fade::scr->fadeEvent.runtimeListenerCount(), 1);
  EXPECT_EQ(LoadScript::maxOperation, 1);
  ASSERT_TRUE(StepUntil([this] { return builds == 2; }, 30));
  Step(30);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(actions, 0);
}

TEST_F(SceneFade, AnActionReplacesTheEarlierListenersAndRunsOnceOpaque) {
  FadeIn();
  Fade::scr->fadeEvent.AddListener([this] { builds += 100; });
  int actions = 0;
  SA::LoadScene(-1, [&] { ++actions; });
  EXPECT_EQ(Fade::scr->fadeEvent.runtimeListenerCount(), 1);
  // Opaque after a full fade; the action waits until that picture has been shown.
  Step(16);
  EXPECT_EQ(Fade::scr->alpha, 1.0f);
  EXPECT_EQ(actions, 0);
  Step();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Fade::scr->fadeEvent.runtimeListenerCount(), 0);
  Step(30);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(builds, 1) << "neither the replaced listener nor a load ran";
}

TEST_F(SceneFade, RestartingARunningFadeHoldsTheBootOnlyOnce) {
  EXPECT_EQ(LoadScript::maxOperation, 1);
  Step(4);
  Fade::scr->StartFade(true);
  EXPECT_EQ(LoadScript::maxOperation, 1);
  FadeIn();
  EXPECT_EQ(LoadScript::maxOperation, 0);
}

TEST_F(SceneFade, FadesRunInRealTimeWhileTheGameIsPaused) {
  eng::Time::timeScale = 0.0f;
  FadeIn();
  EXPECT_EQ(eng::Time::frameCount, 16);
  eng::Time::timeScale = 1.0f;
}

TEST_F(SceneFade, TheLoadingBarMovesAtMostFiveLengthsASecond) {
  eng::GameObject* canvas = content::UiCanvas("Bar", CanvasType::None, 0);
  eng::Image* fill = content::UiImage("Fill", &canvas->transform(), {0, 0}, {400, 40}, eng::Color::white(), 0);
  fill->type = eng::Image::Type::Filled;
  fill->fillAmount = 0.0f;
  fill->gameObject()->AddComponent<LoadBar>();
  LoadScript::loadProgress = 1.0f;
  Step();  // its first frame takes the image and moves it
  EXPECT_FLOAT_EQ(fill->fillAmount, 5.0f / 60.0f);
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 5.0f / 60.0f + 0.5f);
  Step(1, 0.5f);
  EXPECT_EQ(fill->fillAmount, 1.0f) << "never past the progress";
  LoadScript::loadProgress = 0.25f;
  Step();
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f - 5.0f / 60.0f);
}

}  // namespace
}  // namespace test
