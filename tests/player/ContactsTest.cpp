// What the figure touches on the way: pickups, trampolines, rings, the end area's trigger,
// and which contacts count outside the game phase.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/RunnerFixture.h"
#include "world/Plus1.h"
#include "world/RingScript.h"
#include "world/Trampolin.h"

namespace {

class Contacts : public test::RunnerHarness {};

TEST_F(Contacts, BricksOnTheLineAreCarriedAndScored) {
  Layout(100, R"({"kind": "brick", "position": [0, 0.85, 6], "count": 4, "step": [0, 0, 0.75]})");
  BuildRun();
  StartRun();
  Step(3 * 60);
  EXPECT_EQ(GameManager::brickCount, 4);
  EXPECT_EQ(score_->score, 4 * Settings::scoreAdd);
  EXPECT_EQ(Plus1::scr->index, 4) << "one popup per brick";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(gm_->bricks[static_cast<std::size_t>(i)]->activeSelf());
  EXPECT_FALSE(gm_->bricks[4]->activeSelf());
}

TEST_F(Contacts, GemsOnTheLineAreCounted) {
  Layout(100, R"({"kind": "gem", "position": [0, 1.4, 8], "count": 5, "step": [0, 0, 1]})");
  BuildRun();
  StartRun();
  Step(3 * 60);
  EXPECT_EQ(GameManager::collectedGems, 5);
}

TEST_F(Contacts, ATrampolineLaunchesTheFigureAndBounces) {
  Layout(100, R"({"kind": "trampoline", "position": [0, 0.5, 10]})");
  BuildRun();
  StartRun();
  float top = 0;
  bool bounced = false;
  for (int i = 0; i < 4 * 60; ++i) {
    Step();
    top = std::max(top, Height());
    for (auto* pad : world().FindObjectsOfType<Trampolin>()) bounced |= pad->anim->IsInState("Bounce");
  }
  // 17.5 up under 9.81 rises about 15.6.
  EXPECT_NEAR(top, 0.5f + 17.5f * 17.5f / (2 * 9.81f), 0.8f);
  EXPECT_TRUE(bounced);
  EXPECT_TRUE(SA::Hide::isGame);
}

TEST_F(Contacts, RingsAreOnlyHidden) {
  Layout(100, R"({"kind": "ring", "position": [0, 1.0, 8]})");
  BuildRun();
  StartRun();
  Step(3 * 60);
  auto rings = world().FindObjectsOfType<RingScript>();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_FALSE(rings[0]->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());
  EXPECT_EQ(GameManager::brickCount, 0);
  EXPECT_TRUE(SA::Hide::isGame);
}

TEST_F(Contacts, TheEndAreasTriggerIsRemembered) {
  Layout(100, R"({"kind": "endCamera", "position": [0, 3.5, 12], "size": [5, 6, 1]})");
  BuildRun();
  EXPECT_FALSE(PlayerScript::onEndStair);
  StartRun();
  Step(3 * 60);
  EXPECT_TRUE(PlayerScript::onEndStair);
}

// Landing effects play once per landing: a second ground contact while grounded is quiet.
TEST_F(Contacts, ADropPlaysTheLandingOnce) {
  // A second stretch of ground from z = 20 on, level with the first.
  Layout(100, R"({"kind": "ground", "position": [0, -4.5, 35], "size": [3, 10, 30]})");
  BuildRun();
  StartRun();
  GiveBricks(10);
  BuildStaircase(6);
  ASSERT_TRUE(StepUntil([&] { return player_->isGrounded(); }, 200));
  EXPECT_TRUE(player_->psLand->isPlaying());
  const double length = gm_->splineComputer->CalculateLength();
  ASSERT_TRUE(StepUntil([&] { return follower_->percent() * length > 21.0; }, 600));
  EXPECT_TRUE(player_->isGrounded());
  EXPECT_FALSE(player_->psLand->isPlaying()) << "running onto more ground is no landing";
}

// Running on across the seams of the track (two pieces, the corner between them, the end
// ground) is one long contact with the ground: no landing dust or sound on the way.
TEST_F(Contacts, RunningOverTheTracksSeamsIsNoLanding) {
  WritePiece("0_0", 40);
  WritePiece("0_1", 40);
  BuildRun();
  StartRun();
  Step(60);  // the first touch of the ground in the run is a landing
  ASSERT_TRUE(player_->isGrounded());
  int airborne = 0;
  for (int i = 0; i < 12 * 60 && SA::Hide::isGame; ++i) {
    Step();
    airborne += player_->isGrounded() ? 0 : 1;
    ASSERT_FALSE(player_->psLand->isPlaying()) << "frame " << i;
    // It rides the path's centre line, round the corner too.
    const eng::Vector3 local = player_->transform()->localPosition();
    ASSERT_NEAR(local.x, 0.0f, 0.02f) << "frame " << i;
    ASSERT_NEAR(local.z, 0.0f, 0.02f) << "frame " << i;
  }
  EXPECT_EQ(airborne, 0);
}

// Before the tap, obstacles do nothing to the figure; a pickup's trigger still works.
TEST_F(Contacts, BeforeTheGameOnlyTriggersCount) {
  Layout(100, R"({"kind": "brick", "position": [0, 0.85, 0]})");
  BuildRun();
  Step(30);
  EXPECT_FALSE(SA::Hide::isGame);
  EXPECT_EQ(GameManager::brickCount, 1);
  EXPECT_FALSE(player_->isGrounded()) << "ground contacts wait for the game phase";
}

}  // namespace
