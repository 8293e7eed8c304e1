// The developer tools in the game scene of a development run: the phase keys, the icon preview.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "flow/Config.h"
#include "flow/DeveloperOnly.h"
#include "flow/IconPreview.h"
#include "flow/SA_Screenshots.h"
#include "platform/core/GameObject.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Image.h"
#include "ui_kit/StageScript.h"

namespace test {
namespace {

// Presses the developer keys in an opened game scene and checks what each does to the run, the
// stage points and the icon preview. The fixture turns the tools on before a test calls Open,
// because the scene decides while opening whether to have them. A test that wants none must
// therefore clear the switch before Open. The switch is static, so TearDown turns it off again for
// whatever runs next.
class DeveloperKeys : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Config::Developer::tools = true;
  }
  void TearDown() override {
    Config::Developer::tools = false;
    GameSceneTest::TearDown();
  }
};

TEST_F(DeveloperKeys, GAndHEndOnlyARunThatIsOnAndFStartsOne) {
  Open();
  Step(40);
  ASSERT_TRUE(DeveloperOnly::scr);
  // Kept to show that G and H change nothing while no run is on.
  const int gems = Values::gems, level = Values::currentLevel;
  KeyPress(eng::KeyCode::G);
  KeyPress(eng::KeyCode::H);
  // Two seconds of frames, so that a delayed effect would show too.
  Step(120);
  EXPECT_EQ(Values::gems, gems);
  EXPECT_EQ(Values::currentLevel, level);
  // Empty means no outcome yet; a win sets it to true and a loss to false.
  EXPECT_FALSE(Values::levelCompleted.has_value());

  KeyPress(eng::KeyCode::F);
  EXPECT_TRUE(SA::IsGame());
  KeyPress(eng::KeyCode::G);
  EXPECT_FALSE(SA::IsGame());
  EXPECT_EQ(Values::levelCompleted, std::optional<bool>(true));
  // The outcome is set at once, but the level number moves on only later, so this waits up to 600
  // frames.
  EXPECT_TRUE(StepUntil([&] { return Values::currentLevel == level + 1; }, 600));
}

TEST_F(DeveloperKeys, HLosesARunAndJReloadsTheScene) {
  Open();
  Step(40);
  KeyPress(eng::KeyCode::F);
  KeyPress(eng::KeyCode::H);
  EXPECT_EQ(Values::levelCompleted, std::optional<bool>(false));
  DeveloperOnly* before = DeveloperOnly::scr;
  KeyPress(eng::KeyCode::J);
  // A null scr doesn't count as the reloaded scene.
  EXPECT_TRUE(StepUntil([&] { return DeveloperOnly::scr && DeveloperOnly::scr != before; }, 600));
}

TEST_F(DeveloperKeys, XAndYWorkTheStagePointsAndSaySo) {
  Open();
  Step(40);
  ASSERT_TRUE(StageScript::scr);
  const std::size_t points = StageScript::scr->stagePointScripts.size();
  KeyPress(eng::KeyCode::Y);
  EXPECT_EQ(StageScript::scr->stagePointScripts.size(), points + 3);
  const int lit = StageScript::scr->currentStage;
  KeyPress(eng::KeyCode::X);
  EXPECT_EQ(StageScript::scr->currentStage, lit + 1);
  // Each says its key, in a line of its own, once (a line merely containing the letter is not it).
  EXPECT_EQ(CountLogLines(eng::LogLevel::Info, "Y"), 1);
  EXPECT_EQ(CountLogLines(eng::LogLevel::Info, "X"), 1);
}

// F on the menu starts the run as the tap does: the figure runs, the progress bar fills, the
// level start is reported and a finger builds. Once the run is on, F does nothing more.
TEST_F(DeveloperKeys, FStartsTheRunAsTheTapDoes) {
  Open();
  Step(40);
  ClearLog();
  KeyPress(eng::KeyCode::F);
  ASSERT_TRUE(SA::IsGame());
  eng::SplineFollower* follower = GameManager::scr->splineFollower;
  EXPECT_TRUE(follower->follow);
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "AppMetrica level_start"), 1);
  const double at = follower->percent();
  Step(30);
  EXPECT_GT(follower->percent(), at);
  EXPECT_GT(Values::fillBar, 0.0f);

  GameManager::scr->RefreshBricks(5 - GameManager::brickCount);
  Press();
  Step(10);
  Release();
  EXPECT_LT(GameManager::brickCount, 5) << "a finger builds";

  const int started = RunTally::levelsStarted;
  KeyPress(eng::KeyCode::F);
  EXPECT_EQ(RunTally::levelsStarted, started);
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "AppMetrica level_start"), 1);
}

TEST_F(DeveloperKeys, TheIconPreviewShowsEveryIconOfTheEditionOnI) {
  Open();
  // True includes inactive objects; the row starts hidden and would be missed otherwise.
  auto previews = world().FindObjectsOfType<IconPreview>(true);
  ASSERT_EQ(previews.size(), 1u);
  eng::Transform* row = previews[0]->transform();
  EXPECT_FALSE(row->gameObject()->activeInHierarchy());
  // Made when first shown.
  KeyPress(eng::KeyCode::I);
  EXPECT_TRUE(row->gameObject()->activeInHierarchy());
  ASSERT_EQ(row->childCount(), 10);
  for (int i = 0; i < row->childCount(); ++i) {
    eng::GameObject* icon = row->GetChild(i)->gameObject();
    EXPECT_EQ(icon->name, "icon" + std::to_string(i));
    auto* image = icon->GetComponent<eng::Image>();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->sprite);
  }
  // The field ends up holding the last icon made.
  EXPECT_EQ(previews[0]->icon, row->GetChild(9)->gameObject());
  KeyPress(eng::KeyCode::I);
  EXPECT_FALSE(row->gameObject()->activeInHierarchy());
}

TEST_F(DeveloperKeys, WithoutTheSwitchThereAreNoTools) {
  Config::Developer::tools = false;
  Open();
  EXPECT_FALSE(DeveloperOnly::scr);
  // Inactive objects are searched too, so a tool that is merely hidden would fail this.
  EXPECT_TRUE(world().FindObjectsOfType<SA_Screenshots>(true).empty());
}

}  // namespace
}  // namespace test
