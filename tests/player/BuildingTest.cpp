// Holding to build: one brick a step, the climb, releasing, the praise word and the pool.
#include <gtest/gtest.h>

#include "player/RunnerFixture.h"
#include "platform/anim/Animator.h"

using eng::Vector3;

namespace {

class Building : public test::RunnerHarness {
 protected:
  // A long flat run with nothing on it.
  void SetUp() override {
    RunnerHarness::SetUp();
    Layout(200);
  }
};

TEST_F(Building, TheFigureStandsOnThePathAndWaitsForTheTap) {
  BuildRun();
  Step(30);
  EXPECT_NEAR(Height(), 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(player_->startHeight(), 0.5f);
  // Before the game phase a press builds nothing, even with bricks.
  GiveBricks(5);
  Press();
  Step(20);
  EXPECT_EQ(GameManager::brickCount, 5);
  EXPECT_EQ(ActiveSteps(), 0);
  EXPECT_DOUBLE_EQ(follower_->percent(), 0.0);
}

TEST_F(Building, HoldingWithOneBrickBuildsOneStepThenDrops) {
  BuildRun();
  StartRun();
  Step(10);
  GiveBricks(1);
  Press();
  Step();
  EXPECT_TRUE(player_->isClimbing());
  EXPECT_EQ(GameManager::brickCount, 0);
  EXPECT_FALSE(Body()->useGravity);

  // The climb reaches its target, the step goes under the feet, and with no brick for the
  // next one the staircase is released at once.
  ASSERT_TRUE(StepUntil([&] { return ActiveSteps() == 1; }, 60));
  EXPECT_FALSE(player_->isClimbing());
  EXPECT_EQ(player_->standingSteps(), 0);
  EXPECT_TRUE(Body()->useGravity);
  EXPECT_EQ(gm_->currentStair(), 1);
  const Vector3 step = gm_->stairs[0]->transform().position();
  EXPECT_NEAR(step.y, 0.5f + 0.45f - gm_->stairDistanceToStickman, 0.03f);

  // The figure falls back to the ground and lands; the step falls away and shrinks.
  ASSERT_TRUE(StepUntil([&] { return player_->isGrounded(); }, 120));
  EXPECT_NEAR(Height(), 0.5f, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return ActiveSteps() == 0; }, 300));
}

TEST_F(Building, AReleaseInMidClimbStillFinishesTheStep) {
  BuildRun();
  StartRun();
  GiveBricks(5);
  Press();
  Step(2);
  Release();
  Step();
  EXPECT_TRUE(player_->isClimbing());
  ASSERT_TRUE(StepUntil([&] { return !player_->isClimbing(); }, 60));
  EXPECT_EQ(ActiveSteps(), 1);
  EXPECT_EQ(GameManager::brickCount, 4);
  Step(30);
  EXPECT_EQ(GameManager::brickCount, 4);
}

TEST_F(Building, EachStepStandsUnderTheFeetOneBuildStepAboveTheLast) {
  BuildRun();
  StartRun();
  GiveBricks(8);
  HoldUntilStanding(6);
  ASSERT_EQ(player_->standingSteps(), 6);
  const float rise = gm_->buildDirection.y;
  for (int i = 1; i < 6; ++i) {
    const Vector3 below = gm_->stairs[static_cast<std::size_t>(i - 1)]->transform().position();
    const Vector3 here = gm_->stairs[static_cast<std::size_t>(i)]->transform().position();
    EXPECT_NEAR(here.y - below.y, rise, 1e-4f) << i;
    EXPECT_GT(here.z, below.z) << "the steps are laid along the path";
  }
  // Standing on the sixth, climbing toward the seventh.
  EXPECT_GT(Height(), 0.5f + 6 * rise - 0.02f);
  EXPECT_LE(Height(), 0.5f + 7 * rise + 0.02f);
}

TEST_F(Building, PressingAgainBeforeTheStepIsReachedStartsANewStaircase) {
  BuildRun();
  StartRun();
  GiveBricks(10);
  HoldUntilStanding(3);
  Release();
  Step(2);  // a new target is pending: press again before it is reached
  Press();
  Step();
  // The old staircase drops (no fall animation), the pending target is gone, and the new
  // climb starts from where the figure is.
  EXPECT_EQ(player_->standingSteps(), 0);
  EXPECT_TRUE(player_->isClimbing());
  EXPECT_EQ(player_->stepsThisPress(), 0);
}

struct PraiseCase {
  int steps;
  bool feverMode;
  bool praised;
};

class Praise : public Building, public testing::WithParamInterface<PraiseCase> {};

// Only steps that charge the fever meter count toward the praise.
TEST_P(Praise, AStaircaseOf15StepsEarnsAPraiseWord) {
  const PraiseCase c = GetParam();
  Settings::feverMode = c.feverMode;
  BuildRun();
  StartRun();
  GiveBricks(40);
  Step(3);
  EXPECT_FALSE(praise_->anim->IsInState("Feedback"));
  BuildStaircase(c.steps);
  Step();
  EXPECT_EQ(ActiveSteps(), c.steps);
  EXPECT_EQ(praise_->anim->IsInState("Feedback"), c.praised);
  EXPECT_EQ(player_->stepsThisPress(), c.feverMode ? c.steps : 0);
}

INSTANTIATE_TEST_SUITE_P(Staircases, Praise,
                         testing::Values(PraiseCase{14, true, false}, PraiseCase{15, true, true},
                                         PraiseCase{20, false, false}));

TEST_F(Building, RunningOutOfBricksMidStaircaseDropsItWithPraise) {
  BuildRun();
  StartRun();
  GiveBricks(16);
  Press();
  StepUntil([&] { return GameManager::brickCount == 0 && !player_->isClimbing(); }, 600);
  Step();
  EXPECT_TRUE(player_->isPressed());
  EXPECT_EQ(player_->standingSteps(), 0);
  EXPECT_EQ(ActiveSteps(), 16);
  EXPECT_TRUE(praise_->anim->IsInState("Feedback"));
  EXPECT_EQ(score_->score, 16 * Settings::scoreAdd);
}

TEST_F(Building, ReleasedStepsStayWhereTheyAreWhenStairFallIsOff) {
  Settings::stairFall = false;
  BuildRun();
  StartRun();
  GiveBricks(5);
  BuildStaircase(3);
  const Vector3 before = gm_->stairs[1]->transform().position();
  Step(240);
  EXPECT_EQ(ActiveSteps(), 3);
  EXPECT_NEAR(Vector3::Distance(gm_->stairs[1]->transform().position(), before), 0.0f, 1e-4f);
  EXPECT_EQ(gm_->stairs[1]->transform().localScale(), Vector3::one());
}

// The pool is used round and round; a step that fell last time must stand when it is
// placed again, and the shrink still queued from its fall must not take it.
TEST_F(Building, AStepReusedFromThePoolStandsStill) {
  BuildRun();
  StartRun();
  GiveBricks(20);
  BuildStaircase(4);
  Step(20);  // the four steps are falling, their shrinks queued
  gm_->SetCurrentStair(gm_->stairAmount);  // the pool wraps round to its first step
  HoldUntilStanding(3);
  ASSERT_EQ(player_->standingSteps(), 3);
  eng::Transform& reused = gm_->stairs[0]->transform();
  const float y = reused.position().y;
  Step(6);
  StairScript* stair = gm_->stairs[0]->GetComponent<StairScript>();
  EXPECT_FALSE(stair->fall);
  EXPECT_FALSE(stair->rb->useGravity);
  EXPECT_NEAR(reused.position().y, y, 1e-3f);
  Step(120);  // past the 1.5 s the old fall had queued its shrink for
  EXPECT_TRUE(gm_->stairs[0]->activeSelf());
  EXPECT_NEAR(reused.localScale().x, 1.0f, 1e-3f);
}

// The follower arrives at the path's end over the top block: the staircase drops, and no
// press builds again in this level.
TEST_F(Building, AtThePathsEndTheStaircaseDropsAndPressesDoNothing) {
  Layout(20);
  BuildRun(1);
  StartRun();
  GiveBricks(100);
  Press();
  ASSERT_TRUE(StepUntil([&] { return follower_->percent() >= 1.0; }, 2000));
  Step();
  EXPECT_FALSE(player_->buildingAllowed());
  EXPECT_EQ(player_->standingSteps(), 0);
  EXPECT_TRUE(Body()->useGravity);
  const int left = GameManager::brickCount;
  EXPECT_GT(left, 0);
  Release();
  Step();
  Press();
  Step(10);
  EXPECT_EQ(GameManager::brickCount, left);
  EXPECT_FALSE(player_->isClimbing());
}

// The ring holds the last 100 physics steps of the game phase, so it reaches back the same
// time at any frame rate; the read-back is its oldest record but one, 98 steps before the
// latest. At 30 frames a second each frame takes two steps (both see the follower where the
// last frame left it), so that is 49 frames back, where a ring written once a frame would
// reach back 98.
TEST_F(Building, TheSavedPositionIsThe98thPhysicsStepBack) {
  BuildRun();
  EXPECT_FLOAT_EQ(player_->LastSafePosition().yHeight, 0.475f);  // never written
  EXPECT_FALSE(player_->LastSafePosition().isGrounded);
  StartRun();
  const float dt = 1.0f / 30.0f;
  std::vector<double> percents;
  for (int i = 0; i < 150; ++i) {
    Step(1, dt);
    percents.push_back(follower_->percent());
  }
  const double latest = percents[percents.size() - 2];
  EXPECT_GT(latest, 0.0);
  EXPECT_DOUBLE_EQ(player_->LastSafePosition().followerPercent, percents[percents.size() - 2 - 49]);
  EXPECT_TRUE(player_->LastSafePosition().isGrounded);
}

}  // namespace
