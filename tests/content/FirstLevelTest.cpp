// The first level teaches the hold: "HOLD" before the first wall (or gap), "RELEASE" once the
// figure is over it, then no more of that prompt; later levels show none.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "content/FirstLevelHints.h"
#include "flow/SA.h"
#include "level/GameManager.h"
#include "player/PlayerScript.h"

namespace test {
namespace {

class FirstLevel : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Forget();
  }
  void TearDown() override {
    Forget();
    GameSceneTest::TearDown();
  }
  static void Forget() {
    content::FirstLevelHints::heldOverWall = content::FirstLevelHints::heldOverGap = false;
    content::FirstLevelHints::feverExplained = false;
  }
  content::FirstLevelHints* Hints() {
    auto found = world().FindObjectsOfType<content::FirstLevelHints>(true);
    return found.empty() ? nullptr : found.front();
  }
  bool Shows(const char* word) { return Hints() && std::string(Hints()->shown()) == word; }
  void StartRun() {
    Step(60);
    ASSERT_TRUE(content::FreeScreenPoint(free_));
    Tap(free_);
    ASSERT_TRUE(SA::IsGame());
  }
  eng::Vector2 free_;
};

TEST_F(FirstLevel, HoldComesBeforeTheFirstWallReleaseOverItAndThenNoMore) {
  Open();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Shows("HOLD"); }, 60 * 10));
  EXPECT_EQ(Hints()->teaching(), content::Autopilot::HoldFor::Wall);
  EXPECT_TRUE(SA::IsGame());
  // The player does as told: down, and up when told to let go.
  PressAt(free_);
  ASSERT_TRUE(StepUntil([&] { return Shows("RELEASE"); }, 60 * 5));
  EXPECT_TRUE(SA::IsGame());
  ReleaseAt(free_);
  Step();
  EXPECT_TRUE(Shows(""));
  EXPECT_TRUE(content::FirstLevelHints::heldOverWall);
  // Learned: the autopilot plays on past the next walls and no wall's prompt comes back.
  int shownAgain = 0;
  for (int i = 0; i < 60 * 12 && SA::IsGame(); ++i) {
    Step();
    pilot.Step();
    shownAgain += Hints()->teaching() == content::Autopilot::HoldFor::Wall ? 1 : 0;
  }
  EXPECT_EQ(shownAgain, 0);
}

TEST_F(FirstLevel, WithoutTheFingerTheHoldStaysUntilTheWallEndsTheRun) {
  Open();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Shows("HOLD"); }, 60 * 10));
  ASSERT_TRUE(StepUntil([] { return !SA::IsGame(); }, 60 * 10));
  Step();
  EXPECT_TRUE(Shows(""));
  EXPECT_FALSE(content::FirstLevelHints::heldOverWall);
}

TEST_F(FirstLevel, TheSecondLevelShowsNoPrompt) {
  levelToPlay = 1;
  Open();
  StartRun();
  for (int i = 0; i < 60 * 8 && SA::IsGame(); ++i) {
    Step();
    ASSERT_TRUE(Shows("")) << "frame " << i;
  }
}

// The fever ring fills for the first time: a line beside it says what it does, for a few
// seconds; it does not come back.
TEST_F(FirstLevel, TheFirstFullFeverRingIsExplainedOnce) {
  Open();
  StartRun();
  GameManager::scr->RefreshBricks(200);
  PressAt(free_);
  ASSERT_TRUE(StepUntil([] { return PlayerScript::scr->hasMagnetPower(); }, 60 * 30));
  Step();
  EXPECT_TRUE(Hints()->explainingFever());
  EXPECT_TRUE(content::FirstLevelHints::feverExplained);
  ASSERT_TRUE(StepUntil([&] { return !Hints()->explainingFever(); }, 60 * 6));
  ReleaseAt(free_);
}

}  // namespace
}  // namespace test
