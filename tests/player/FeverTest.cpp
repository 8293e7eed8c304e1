// The fever meter and magnet power: charging by building, landing, firing at 50 steps, the
// eight seconds of power, magnet pickups, the pull, and the cut-off at the path's end.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/RunnerFixture.h"

namespace {

class Fever : public test::RunnerHarness {};

TEST_F(Fever, LandingClearsTheCharge) {
  Layout(200);
  BuildRun();
  StartRun();
  GiveBricks(40);
  BuildStaircase(25);
  // Falling, the charge drains a tick every 0.1 s; the landing takes the rest at once.
  ASSERT_FALSE(player_->isGrounded());
  int before = 0;
  ASSERT_TRUE(StepUntil([&] {
    if (!player_->isGrounded()) before = player_->feverCharge();
    return player_->isGrounded();
  }, 300));
  EXPECT_GT(before, 3);
  EXPECT_EQ(player_->feverCharge(), 0);
  EXPECT_FLOAT_EQ(player_->feverFill(), 0.0f);
  Step(30);
  EXPECT_FLOAT_EQ(fever_.group->alpha, 0.0f) << "the bar fades out once the charge is gone";
}

TEST_F(Fever, TheChargeDrainsATickEveryTenthOfASecondDownToEmpty) {
  Layout(200);
  BuildRun();
  StartRun();
  GiveBricks(10);
  BuildStaircase(5);
  EXPECT_EQ(player_->feverCharge(), 5);
  Step(15);  // a quarter of a second
  EXPECT_NEAR(player_->feverCharge(), 3, 1);
  for (int i = 0; i < 60; ++i) {
    Step();
    ASSERT_GE(player_->feverCharge(), 0) << "frame " << i;
  }
  EXPECT_EQ(player_->feverCharge(), 0);
  // A staircase from an empty meter needs its full 50 steps, not one more.
  GiveBricks(60);
  Press();
  ASSERT_TRUE(StepUntil([&] { return player_->hasMagnetPower(); }, 2000));
  EXPECT_EQ(player_->stepsThisPress(), 50);
}

TEST_F(Fever, BuildingShowsTheBarAndFillsIt) {
  Layout(200);
  BuildRun();
  StartRun();
  GiveBricks(40);
  EXPECT_FLOAT_EQ(fever_.group->alpha, 0.0f);
  HoldUntilStanding(10);
  Step(30);
  EXPECT_FLOAT_EQ(fever_.group->alpha, 1.0f);
  EXPECT_GE(player_->feverCharge(), 10);
  EXPECT_NEAR(fever_.fill->fillAmount, player_->feverCharge() / 50.0f, 0.04f);
}

TEST_F(Fever, FiftyStepsFireFeverPowerForEightSeconds) {
  Layout(400);
  BuildRun();
  StartRun();
  GiveBricks(80);
  Press();
  ASSERT_TRUE(StepUntil([&] { return player_->hasMagnetPower(); }, 2000));
  EXPECT_EQ(ActiveSteps(), 50);
  EXPECT_EQ(player_->feverCharge(), 0);
  EXPECT_TRUE(player_->MagnetCollider->enabled());
  EXPECT_FALSE(fever_.fill->fillClockwise);
  EXPECT_TRUE(player_->magnetPs->gameObject()->activeSelf());
  EXPECT_TRUE(player_->psFever->isPlaying());
  EXPECT_TRUE(fever_.animator->GetBool("Fever"));
  Step();
  EXPECT_TRUE(feverBanner_->anim->IsInState("FeverFeedback"));

  // Building on during the power does not charge the meter; the bar runs down instead.
  Step(60);
  EXPECT_EQ(player_->feverCharge(), 0);
  EXPECT_NEAR(fever_.fill->fillAmount, 1.0f - player_->magnetElapsed() / 8.0f, 1e-4f);
  Release();

  int frames = 61;
  ASSERT_TRUE(StepUntil([&] {
    ++frames;
    return !player_->hasMagnetPower();
  }, 1000));
  EXPECT_NEAR(frames / 60.0f, 8.0f, 2.0f / 60.0f);
  EXPECT_FALSE(player_->MagnetCollider->enabled());
  EXPECT_TRUE(fever_.fill->fillClockwise);
  EXPECT_FALSE(player_->magnetPs->gameObject()->activeSelf());
  EXPECT_FALSE(fever_.animator->GetBool("Fever"));
}

// Two magnets 15 units apart along the path: the second restarts the eight seconds.
TEST_F(Fever, AMagnetPickupRestartsTheTimer) {
  Settings::Magnet = true;
  Layout(200, R"({"kind": "magnet", "position": [0, 1.3, 6]}, {"kind": "magnet", "position": [0, 1.3, 21]})");
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return player_->hasMagnetPower(); }, 600));
  EXPECT_TRUE(player_->MagnetCollider->enabled());
  EXPECT_EQ(player_->feverCharge(), 0);
  EXPECT_TRUE(fever_.fill->fillClockwise) << "a pickup leaves the fill direction";
  int sinceFirst = 0;
  float elapsed = 0;
  ASSERT_TRUE(StepUntil([&] {
    ++sinceFirst;
    const bool restarted = player_->magnetElapsed() < elapsed;
    elapsed = player_->magnetElapsed();
    return restarted;
  }, 600));
  EXPECT_NEAR(sinceFirst / 60.0f, 15.0f / 6.0f, 0.1f);
  Step(8 * 60 - sinceFirst + 30);  // past eight seconds after the first
  EXPECT_TRUE(player_->hasMagnetPower());
  ASSERT_TRUE(StepUntil([&] { return !player_->hasMagnetPower(); }, 600));
  EXPECT_FALSE(player_->MagnetCollider->enabled());
}

// Bricks and gems a little beside the line are only reached by the magnet. A pulled brick
// counts when it reaches the figure's body, not when the reach first touches it.
TEST_F(Fever, TheMagnetPullsBricksAndGemsIn) {
  Settings::Magnet = true;
  Layout(200, R"({"kind": "magnet", "position": [0, 1.3, 5]},
                 {"kind": "brick", "position": [1.6, 0.85, 14], "count": 3, "step": [0, 0, 0.75]},
                 {"kind": "gem", "position": [-1.6, 1.4, 20], "count": 2, "step": [0, 0, 1]})");
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return player_->pulledBricks() > 0; }, 600));
  EXPECT_EQ(GameManager::brickCount, 0);
  ASSERT_TRUE(StepUntil([&] { return GameManager::brickCount == 3; }, 120));
  ASSERT_TRUE(StepUntil([&] { return GameManager::collectedGems == 2; }, 240));
  Step(60);
  EXPECT_EQ(GameManager::brickCount, 3);
  EXPECT_EQ(GameManager::collectedGems, 2);
  EXPECT_EQ(player_->pulledBricks(), 0);
  EXPECT_EQ(player_->pulledGems(), 0);
}

// The reach only pulls pickups in: a kill volume or a trampoline beside the line leaves the
// figure alone until the figure itself gets there.
TEST_F(Fever, TheMagnetsReachSetsNothingElseOff) {
  Settings::Magnet = true;
  Layout(200, R"({"kind": "magnet", "position": [0, 1.3, 5]},
                 {"kind": "killZone", "position": [2.2, 1.0, 14], "size": [1, 1, 1]},
                 {"kind": "trampoline", "position": [2.4, 0.5, 22]})");
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return player_->hasMagnetPower(); }, 600));
  Step(4 * 60);
  EXPECT_TRUE(SA::Hide::isGame);
  EXPECT_FALSE(player_->outOfMap);
  EXPECT_NEAR(Height(), 0.5f, 0.05f);
}

// Fever fired on the way up to the end zone ends a little past the last corner, for good;
// that cut-off leaves the magnet's reach and the bar's countdown where they were.
TEST_F(Fever, PowerEndsForGoodPastTheLastCorner) {
  Layout(30);
  BuildRun(5);
  StartRun();
  GiveBricks(150);
  Press();
  ASSERT_TRUE(StepUntil([&] { return player_->hasMagnetPower(); }, 2000));
  ASSERT_TRUE(StepUntil([&] { return !player_->hasMagnetPower(); }, 600));
  EXPECT_GT(player_->magnetElapsed(), 0.5f);
  EXPECT_LT(player_->magnetElapsed(), 8.0f);
  EXPECT_FALSE(player_->feverCharging());
  EXPECT_FALSE(fever_.animator->GetBool("Fever"));
  EXPECT_FALSE(player_->magnetPs->gameObject()->activeSelf());
  EXPECT_TRUE(player_->MagnetCollider->enabled());
  // Building on from here no longer charges the meter.
  const int counted = player_->stepsThisPress();
  Step(30);
  EXPECT_TRUE(player_->isClimbing());
  EXPECT_EQ(player_->feverCharge(), 0);
  EXPECT_EQ(player_->stepsThisPress(), counted);
}

TEST_F(Fever, WithoutFeverModeOrMagnetsTheBarStaysHidden) {
  Settings::feverMode = false;
  Settings::Magnet = false;
  Layout(200);
  BuildRun();
  StartRun();
  Step(20);
  EXPECT_FLOAT_EQ(fever_.group->alpha, 0.0f);
  GiveBricks(20);
  HoldUntilStanding(10);
  Step(20);
  EXPECT_FLOAT_EQ(fever_.group->alpha, 0.0f);
  EXPECT_EQ(player_->feverCharge(), 0);
}

}  // namespace
