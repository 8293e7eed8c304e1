// The autopilot's players of some skill: repeatable under a seed, noisy across seeds, and the
// first level is one a novice wins.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"

namespace test {
namespace {

struct Outcome {
  bool won = false;
  int bricksAtEnd = -1;
  bool operator==(const Outcome&) const = default;
};

class PlayerSkillTest : public GameSceneTest {
 protected:
  // One attempt at the level from its menu, as that player.
  Outcome PlayOnce(int level, const content::PlayerSkill& skill, std::uint32_t seed) {
    Values::currentLevel = level;
    RunTally::Reset();
    pilot = content::Autopilot(skill, seed);
    Open();
    const bool ended = Autoplay([] { return RunTally::levelsWon + RunTally::levelsLost > 0; }, 60 * 90);
    EXPECT_TRUE(ended) << "level " << level << " seed " << seed << " never ended";
    Outcome out;
    out.won = RunTally::levelsWon > 0;
    out.bricksAtEnd = pilot.bricksAtEnd;
    return out;
  }
};

TEST_F(PlayerSkillTest, ThePlayerPlaysTheSameUnderTheSameSeedAndDifferentlyUnderAnother) {
  const Outcome first = PlayOnce(0, content::PlayerSkill::Novice(), 7);
  EXPECT_EQ(PlayOnce(0, content::PlayerSkill::Novice(), 7), first);
  // Its noise is real: some other seed spends other bricks. (A whole run, frame for frame, is
  // compared by the command-line test, each run in a process of its own.)
  bool differs = false;
  for (std::uint32_t seed : {8u, 9u, 10u}) differs = differs || !(PlayOnce(0, content::PlayerSkill::Novice(), seed) == first);
  EXPECT_TRUE(differs);
}

TEST_F(PlayerSkillTest, ANoviceWinsTheFirstLevel) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 11u, 23u}) {
    const Outcome o = PlayOnce(0, content::PlayerSkill::Novice(), seed);
    EXPECT_TRUE(o.won) << "seed " << seed;
    EXPECT_GE(o.bricksAtEnd, 3) << "seed " << seed;
  }
}


}  // namespace
}  // namespace test
