// Where the phase flow hands over to the game behind it: the run's start, the revive a reward
// pays for, the run's gems and the counter, the level count; and a flow with no game behind it.
#include <gtest/gtest.h>

#include "PhaseFixture.h"

namespace test {
namespace {

class GameHooksTest : public PhaseTest {
 protected:
  void SetUp() override {
    PhaseTest::SetUp();
    GameHooks::startRun = [this] { ++starts; };
    GameHooks::revive = [this] { ++revives; };
    GameHooks::refreshGems = [this] { shownGems = Values::gems; };
  }
  void TearDown() override {
    SA::rewardEvent.RemoveAllListeners();
    PhaseTest::TearDown();
  }
  int starts = 0, revives = 0, shownGems = -1;
};

TEST_F(GameHooksTest, TheTapThatStartsTheRunStartsTheGamesRunOnce) {
  StartRun();
  EXPECT_EQ(starts, 1);
  Tap(kBeside);  // a tap during the run is the game's own, not another start
  EXPECT_EQ(starts, 1);
}

TEST_F(GameHooksTest, AWinPaysTheRunsGemsAndTheGameShowsThem) {
  Values::gems = 3;
  StartRun();
  runGems = 12;
  SA::End(true, 0.0f);
  Step();
  EXPECT_EQ(Values::gems, 15);
  EXPECT_EQ(shownGems, 15);
}

// The reward may come after several presses of the button: only the first revive may happen,
// and none once the run is back on.
TEST_F(GameHooksTest, ARewardRevivesThroughTheGameOnlyWhileTheRunIsOver) {
  StartRun();
  SA::End(false, 0.0f);
  Step();
  gameScript->OptionReward();
  gameScript->OptionReward();
  GameHooks::revive = [this] {
    ++revives;
    SA::IsGame(true);
  };
  SA::rewardEvent.Invoke();
  EXPECT_EQ(revives, 1);
  SA::rewardEvent.Invoke();
  EXPECT_EQ(revives, 1);
}

TEST_F(GameHooksTest, WithoutAGameBehindItTheFlowStillRunsAndPaysNothing) {
  GameHooks::Clear();
  eng::Analytics::ClearRecord();
  StartRun();
  auto start = eng::Analytics::Sent("AppMetrica", "level_start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(*start[0]->Find("level_name"), eng::AnalyticsValue(0));
  EXPECT_EQ(*start[0]->Find("level_loop"), eng::AnalyticsValue(0));
  SA::End(true, 0.0f);
  Step();
  EXPECT_TRUE(gameScript->vandor.winPanel->activeSelf());
  EXPECT_EQ(Values::gems, 0);
  EXPECT_EQ(Values::currentLevel, 1);
  gameScript->OptionReward();
  SA::rewardEvent.Invoke();  // nothing to revive: nothing happens
  EXPECT_FALSE(SA::IsGame());
}

}  // namespace
}  // namespace test
