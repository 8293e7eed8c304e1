// How a run ends: a wall or a kill volume, the in-place respawn that bricks pay for, the
// revive behind the countdown, and the win on an end block.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "level/BrickScript.h"
#include "level/ChestScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "flow/RunTally.h"
#include "platform/physics/Collider.h"
#include "player/RunnerFixture.h"

using eng::Vector3;

namespace {

class Life : public test::RunnerHarness {
 protected:
  // A wall 3 high across the path 12 units on; a kill volume in a gap when asked.
  void WallAhead(const std::string& more = "") {
    Layout(200, R"({"kind": "block", "position": [0, 2.0, 12], "size": [3.4, 3.0, 1.0]})" + more);
  }
  void GapAhead() {
    // The ground stops at z = 10 and starts again at z = 16, over a kill volume.
    std::string json = R"({"version": 1, "distance": 200, "height": 0, "objects": [
      {"kind": "ground", "position": [0, -4.5, 4.75], "size": [3, 10, 10.5]},
      {"kind": "ground", "position": [0, -4.5, 108], "size": [3, 10, 184]},
      {"kind": "killZone", "position": [0, -1.0, 13], "size": [3, 2.4, 6]}]})";
    std::ofstream(folder_ / "0_0.json") << json;
  }
  bool Dead() const { return !SA::Hide::isGame && Values::levelCompleted == false; }
};

TEST_F(Life, AWallEndsTheRunAndTheLosePanelFollows) {
  WallAhead();
  BuildRun();
  StartRun();
  GiveBricks(6);  // too few to climb it, and not asked to
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  EXPECT_FALSE(follower_->follow);
  EXPECT_FALSE(player_->outOfMap);
  EXPECT_EQ(score_->score, 0);
  // The carried bricks fly off as loose bodies.
  for (int i = 0; i < 6; ++i) {
    auto* brick = gm_->bricks[static_cast<std::size_t>(i)];
    EXPECT_EQ(brick->transform().parent(), nullptr) << i;
    EXPECT_FALSE(brick->GetComponent<BrickScript>()->canCollide) << i;
  }
  // The panel shows after Settings::endTime of real time.
  Step(static_cast<int>(Settings::endTime * 60) - 5);
  EXPECT_FALSE(losePanel_->activeSelf());
  Step(10);
  EXPECT_TRUE(losePanel_->activeSelf());
  const double percent = follower_->percent();
  Step(60);
  EXPECT_DOUBLE_EQ(follower_->percent(), percent);
}

TEST_F(Life, AKillVolumeEndsTheRunFromTheAir) {
  GapAhead();
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  EXPECT_TRUE(player_->outOfMap);
}

// A figure that dies by its death animation keeps its own body, which may fall on into a
// kill volume: the run ends once, with one lose panel and one report of it.
TEST_F(Life, TheRunEndsOnceHoweverTheBodyFallsOn) {
  WallAhead(R"(, {"kind": "killZone", "position": [6, -1, 30], "size": [3, 2, 3]})");
  BuildRun();
  player_->stickmanScript->deathType = StickmanScript::DeathType::Animation;
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  const int lost = RunTally::levelsLost;
  eng::Collider* killVolume = nullptr;
  for (auto* c : world().FindObjectsOfType<eng::BoxCollider>())
    if (c->isTrigger && c->gameObject()->tag == "obstacle") killVolume = c;
  ASSERT_NE(killVolume, nullptr);
  player_->OnTriggerEnter(killVolume);  // the body, still solid, drops into it
  Step(90);
  EXPECT_EQ(RunTally::levelsLost, lost);
  EXPECT_TRUE(losePanel_->activeSelf());
}

struct RespawnCase {
  int bricks;
  bool respawned;
  float frameTime = 1.0f / 60.0f;
};

class Respawn : public Life, public testing::WithParamInterface<RespawnCase> {};

// Respawning pays 10 bricks and needs at least 11 carried. It puts the figure back the same
// way at any frame rate: the ring of saved positions is written on the physics steps.
TEST_P(Respawn, InPlaceRespawnNeedsElevenBricks) {
  const float dt = GetParam().frameTime;
  Settings::respawnActivated = true;
  WallAhead();
  BuildRun();
  StartRun();
  GiveBricks(GetParam().bricks);
  double before = 0;
  ASSERT_TRUE(StepUntil([&] {
    const bool hit = !SA::Hide::isGame || player_->isRespawning();
    if (!hit) before = follower_->percent();
    return hit;
  }, static_cast<int>(10.0f / dt), dt));
  if (!GetParam().respawned) {
    EXPECT_TRUE(Dead());
    return;
  }
  EXPECT_TRUE(SA::Hide::isGame);
  EXPECT_EQ(GameManager::brickCount, GetParam().bricks - 10);
  EXPECT_FALSE(follower_->follow);
  EXPECT_FALSE(player_->canDie);
  // Put back about a hundred physics steps: 98 of them of running at 6 units a second.
  const double length = gm_->splineComputer->CalculateLength();
  EXPECT_NEAR((before - follower_->percent()) * length, 98.0 / 60.0 * 6.0, 0.3);
  // The ten dropped bricks fall loose; the rest stay on the back.
  for (int i = 0; i < GetParam().bricks; ++i) {
    const bool dropped = gm_->bricks[static_cast<std::size_t>(i)]->transform().parent() == nullptr;
    EXPECT_EQ(dropped, i >= GetParam().bricks - 10) << i;
  }
  // The camera glides back; its arrival starts the run again.
  ASSERT_TRUE(StepUntil([&] { return !player_->isRespawning(); }, static_cast<int>(5.0f / dt), dt));
  EXPECT_TRUE(follower_->follow);
  EXPECT_TRUE(player_->buildingAllowed());
  EXPECT_FALSE(Body()->isKinematic) << "the runner's body is dynamic again";
}

INSTANTIATE_TEST_SUITE_P(Bricks, Respawn,
                         testing::Values(RespawnCase{10, false}, RespawnCase{11, true}, RespawnCase{30, true},
                                         RespawnCase{30, true, 1.0f / 150.0f}, RespawnCase{30, true, 1.0f / 30.0f}));

class ReviveAt : public Life, public testing::WithParamInterface<float> {};

// A revive puts the figure back as far as a respawn does, whatever the frame rate: at 150
// frames a second it must not come back just in front of the wall that killed it.
TEST_P(ReviveAt, AnyFrameRateGoesBackTheSameTime) {
  const float dt = GetParam();
  WallAhead();
  BuildRun();
  StartRun();
  double before = 0;
  ASSERT_TRUE(StepUntil([&] {
    if (SA::Hide::isGame) before = follower_->percent();
    return Dead();
  }, static_cast<int>(10.0f / dt), dt));
  player_->Revive();
  const double length = gm_->splineComputer->CalculateLength();
  EXPECT_NEAR((before - follower_->percent()) * length, 98.0 / 60.0 * 6.0, 0.3);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ReviveAt, testing::Values(1.0f / 60.0f, 1.0f / 150.0f, 1.0f / 30.0f));

// After a respawn the figure blinks every 0.1 s for just over a second, and carried bricks
// are safe from knocks in that time.
TEST_F(Life, TheGraceTimeBlinks) {
  Settings::respawnActivated = true;
  WallAhead();
  BuildRun();
  StartRun();
  GiveBricks(20);
  ASSERT_TRUE(StepUntil([&] { return player_->isRespawning(); }, 600));
  int toggles = 0;
  bool visible = player_->skinnedMeshRenderer->enabled();
  int frames = 0;
  ASSERT_TRUE(StepUntil([&] {
    ++frames;
    if (player_->skinnedMeshRenderer->enabled() != visible) {
      visible = !visible;
      ++toggles;
    }
    return player_->canDie;
  }, 200));
  EXPECT_NEAR(frames / 60.0f, 1.0f, 0.05f);
  EXPECT_GE(toggles, 9);
  EXPECT_LE(toggles, 11);
  EXPECT_TRUE(player_->skinnedMeshRenderer->enabled());
}

// A revive puts the figure back with 50 more bricks, and the game stays frozen behind the
// countdown until its "GO!", three seconds of real time later.
TEST_F(Life, AReviveWaitsForTheCountdown) {
  WallAhead();
  BuildRun();
  StartRun();
  GiveBricks(4);
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  Step(70);
  ASSERT_TRUE(losePanel_->activeSelf());

  player_->Revive();
  EXPECT_TRUE(SA::Hide::isGame);
  EXPECT_FALSE(losePanel_->activeSelf());
  EXPECT_EQ(GameManager::brickCount, 54);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.0f);
  const double percent = follower_->percent();
  const float height = Height();

  const char* expected[] = {"3", "2", "1", "GO!"};
  for (int second = 0; second < 3; ++second) {
    Step(30);
    EXPECT_EQ(countdown_->txt->text, expected[second]) << second;
    EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.0f);
    EXPECT_DOUBLE_EQ(follower_->percent(), percent);
    EXPECT_FLOAT_EQ(Height(), height);
    Step(30);
  }
  Step(3);  // a second of frames adds up to a hair under 1 s
  EXPECT_EQ(countdown_->txt->text, "GO!");
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 1.0f);
  Step(30);
  EXPECT_GT(follower_->percent(), percent);
  EXPECT_FALSE(Body()->isKinematic);
}

// The countdown restarts on a second revive in the same level, and ends the pause again.
TEST_F(Life, ASecondReviveCountsDownAgain) {
  WallAhead();
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  player_->Revive();
  Step(4 * 60);
  ASSERT_FLOAT_EQ(eng::Time::timeScale, 1.0f);
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600)) << "the wall is still there";
  player_->Revive();
  EXPECT_EQ(countdown_->txt->text, "3");
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.0f);
  Step(3 * 60 + 5);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 1.0f);
}

// A second death soon after a revive's "GO!" goes back no further forward than the revive
// point: the paused countdown leaves the ring holding it, not what was saved before the first
// death (which would put the figure in front of where it died).
TEST_F(Life, ASecondDeathSoonAfterAReviveGoesBackToTheRevivePoint) {
  WallAhead();
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  player_->Revive();
  const double revivedAt = follower_->percent();
  ASSERT_TRUE(StepUntil([&] { return eng::Time::timeScale == 1.0f; }, 5 * 60));
  eng::GameObject* hazard = eng::GameObject::Create("hazard");
  hazard->tag = "obstacle";
  auto* killVolume = hazard->AddComponent<eng::BoxCollider>();
  killVolume->isTrigger = true;
  for (int frames : {11, 40}) {
    SCOPED_TRACE(testing::Message() << frames << " frames after the GO!");
    Step(frames);
    ASSERT_GT(follower_->percent(), revivedAt) << "running again";
    player_->OnTriggerEnter(killVolume);
    ASSERT_TRUE(Dead());
    player_->Revive();
    EXPECT_LE(follower_->percent(), revivedAt);
    ASSERT_TRUE(StepUntil([&] { return eng::Time::timeScale == 1.0f; }, 5 * 60));
  }
}

// After a fall into a kill volume the revived figure hops up; after a wall it does not.
TEST_F(Life, AReviveFromAKillVolumeHops) {
  GapAhead();
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  player_->Revive();
  EXPECT_NEAR(Body()->velocity().y, 10.0f, 1e-3f);
}

TEST_F(Life, AReviveFromAWallDoesNotHop) {
  WallAhead();
  BuildRun();
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  player_->Revive();
  EXPECT_LT(Body()->velocity().y, 1e-3f);
}

// Dying in mid-climb drops the staircase: the revived figure must not carry on toward the
// climb target it had when it died.
TEST_F(Life, ADeathInMidClimbLeavesNoClimbBehind) {
  WallAhead();
  BuildRun();
  StartRun();
  GiveBricks(20);
  const double length = gm_->splineComputer->CalculateLength();
  ASSERT_TRUE(StepUntil([&] { return follower_->percent() * length > 9.5; }, 600));
  Press();  // too late: the wall comes before the staircase is high enough
  ASSERT_TRUE(StepUntil([&] { return Dead(); }, 600));
  EXPECT_FALSE(player_->isClimbing());
  EXPECT_EQ(player_->standingSteps(), 0);
  Release();
  Step(3 * 60);  // the dropped steps are gone
  player_->Revive();
  ASSERT_TRUE(StepUntil([&] { return eng::Time::timeScale == 1.0f; }, 300));
  float top = 0;
  for (int i = 0; i < 40; ++i) {
    Step();
    top = std::max(top, Height());
  }
  EXPECT_LT(top, 1.0f) << "back on the ground, not climbing toward where it died";
  EXPECT_EQ(ActiveSteps(), 0);
}

// Twelve gems, and the figure lands on block 3 of 3: 3x, 12 and 36.
TEST_F(Life, AWinOnBlockThreeMultipliesTheGems) {
  Layout(40, R"({"kind": "gem", "position": [0, 1.4, 4], "count": 12, "step": [0, 0, 1]})");
  BuildRun(3);
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return GameManager::collectedGems == 12; }, 600));
  // Climb from here to the path's end, over the blocks; it drops onto the top one.
  GiveBricks(200);
  Press();
  ASSERT_TRUE(StepUntil([&] { return !SA::Hide::isGame; }, 2000));
  EXPECT_EQ(Values::levelCompleted, true);
  EXPECT_EQ(gm_->multiplicatorText->text, "3x");
  EXPECT_EQ(gm_->collectedCoinsText->text, "12");
  EXPECT_EQ(gm_->sumText->text, "36");
  EXPECT_EQ(GameManager::collectedGems, 36);
  EXPECT_FALSE(follower_->follow);
  EXPECT_TRUE(ChestScript::scr->animator->IsInState("Open"));
  // It stands on the block's top and turns round to face back along the path.
  const eng::Transform* block = gm_->chestTemp->parent();
  EXPECT_NEAR(player_->transform()->position().y, block->position().y + 1.5f, 0.1f);
  const Vector3 facing = player_->transform()->forward();
  Step(30);
  EXPECT_NEAR(Vector3::Dot(player_->transform()->forward(), facing), -1.0f, 0.02f);
  // The panel follows after Settings::endTime, with the 36 gems added to the player's own.
  const int gems = Values::gems;
  Step(60);
  EXPECT_TRUE(winPanel_->activeSelf());
  EXPECT_EQ(Values::gems, gems + 36);
  EXPECT_EQ(Values::currentLevel, 1);
}

}  // namespace
