// The carried stack: layout on the back and in the hands, knock-offs, the respawn drop, pops.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/BrickScript.h"
#include "level/LevelFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerScript.h"
#include "world/GemScript.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Drives the carried stack of a built level through GameManager::RefreshBricks, which takes a
// change in the count rather than a new count, and through direct calls to a brick's
// OnTriggerEnter and DeactivateMe. The fixture builds the level first and then adds the player,
// whose canDie flag takes part in hits. Tests compare GameManager::brickCount with the bricks that
// are active, since a dropped brick may still show. Positions are local to the back pack or the
// hand, and are compared within a small tolerance.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class BrickStackTest : public test::LevelHarness {
 protected:
  void SetUp() override {
    LevelHarness::SetUp();
    WritePiece("0_0", 20);
    gm = Build(0);
    player = holder_->AddComponent<PlayerScript>();
  }

  GameObject* Brick(int i) { return gm->bricks[static_cast<std::size_t>(i)]; }
  BrickScript* Script(int i) { return Brick(i)->GetComponent<BrickScript>(); }
  int Visible() {
    int n = 0;
    for (GameObject* b : gm->bricks) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  // Turns a wanted count into the change RefreshBricks expects: with 6 carried, Carry(10) adds 4.
  // Take care when lowering the count: a change of exactly -Settings::respawnLoseBricks is what a
  // respawn uses, and it leaves the lost bricks showing.
  void Carry(int n) { gm->RefreshBricks(n - GameManager::brickCount); }

  // Something tagged touches the trigger of brick i.
  void Touch(int i, const char* tag) {
    // The handler is called directly, with no physics step, so the toucher's position does not
    // matter and just its tag decides the outcome.
    GameObject* thing = GameObject::Create(tag);
    thing->tag = tag;
    auto* c = thing->AddComponent<eng::BoxCollider>();
    Script(i)->OnTriggerEnter(c);
  }

  GameManager* gm = nullptr;
  PlayerScript* player = nullptr;
};

}  // namespace

TEST_F(BrickStackTest, AfterTheBuildTheStackHas600HiddenBricks) {
  ASSERT_EQ(gm->bricks.size(), 600u);
  EXPECT_EQ(Visible(), 0);
  EXPECT_EQ(GameManager::brickCount, 0);
  // A brick's index is its place in the list, which is how it knows what lies above it.
  EXPECT_EQ(Script(599)->index, 599);
}

TEST_F(BrickStackTest, BricksSitInRowsOfThreeOnTheBackOrInTheHands) {
  gm->RefreshBricks(4);
  // Changes add up: 4 + 1 = 5, so bricks 0 to 4 show.
  gm->RefreshBricks(1);
  EXPECT_EQ(Visible(), 5);
  EXPECT_TRUE(Brick(4)->activeSelf());
  EXPECT_FALSE(Brick(5)->activeSelf());
  EXPECT_EQ(Brick(4)->transform().parent(), &backPack_->transform());
  ExpectNear(Brick(4)->transform().localPosition(), {0, -0.0925f, 0});  // row 1, column 1

  // Takes effect at the next refresh. Brick 5 is row 1, column 2, and rows in the hands are 0.0625
  // apart from -0.0625, which puts its height at 0.
  Settings::holdInHand = true;
  gm->RefreshBricks(1);
  EXPECT_EQ(Brick(5)->transform().parent(), &hand_->transform());
  ExpectNear(Brick(5)->transform().localPosition(), {0.09f, 0, 0.25f});
  EXPECT_TRUE(Brick(5)->transform().localRotation() == eng::Quaternion::Euler(0, 90, 0));
}

// However many bricks are carried, the stack is at most eight rows high (the height of the
// figure): a revive's fifty more must not stand as a tower over the view. The rows past the
// eighth sit inside the ones shown, folding down from the top, so no brick of the stack is
// anywhere a brick of a 24-brick stack is not; up to the cap it is the plain three-a-row stack.
TEST_F(BrickStackTest, TheStackNeverGrowsPastEightRows) {
  const float topRow = -0.325f + 7 * 0.2325f, topRowInHand = -0.0625f + 7 * 0.0625f;
  for (bool inHand : {false, true}) {
    SCOPED_TRACE(inHand ? "in the hands" : "on the back");
    Settings::holdInHand = inHand;
    Carry(600);
    for (int i = 0; i < 600; ++i) {
      const Vector3 p = Brick(i)->transform().localPosition();
      const auto shown = std::find_if(gm->bricks.begin(), gm->bricks.begin() + 24, [&](GameObject* b) {
        return (b->transform().localPosition() - p).magnitude() < 1e-4f;
      });
      ASSERT_NE(shown, gm->bricks.begin() + 24) << "brick " << i << " sticks out of the stack";
    }
    ExpectNear(Brick(23)->transform().localPosition(),
               inHand ? Vector3{0.09f, topRowInHand, 0.25f} : Vector3{0, topRow, 0.325f});
    // The first brick past the cap pops in at the top, where the ninth row would stand.
    ExpectNear(Brick(24)->transform().localPosition(),
               inHand ? Vector3{-0.09f, topRowInHand, 0.25f} : Vector3{0, topRow, -0.325f});
    ExpectNear(Brick(47)->transform().localPosition(), Brick(2)->transform().localPosition());
    ExpectNear(Brick(48)->transform().localPosition(), Brick(21)->transform().localPosition());
  }
}

TEST_F(BrickStackTest, AHitKnocksOffAboutHalfTheBricksAboveIt) {
  SA::Hide::isGame = true;
  struct Case {
    int hit, left;
  };
  // The expected counts are half of the bricks from the hit one upward, rounded up. A hit on brick
  // 2 of 10 concerns 8 and takes 4, leaving 6; a hit on the top brick takes that one and leaves 9.
  for (Case c : {Case{2, 6}, Case{0, 5}, Case{9, 9}}) {
    Carry(10);
    Touch(c.hit, "obstacle");
    EXPECT_EQ(GameManager::brickCount, c.left) << "hit on brick " << c.hit;
    // Bricks lost to a hit are hidden at once, unlike those of a respawn.
    EXPECT_EQ(Visible(), c.left);
  }
  Carry(10);
  // The ground counts as an obstacle here: 7 bricks from number 3 up, so 4 go.
  Touch(3, "ground");
  EXPECT_EQ(GameManager::brickCount, 6);
}

// Each step blocks the hit by one condition and puts the previous one right first, so a pass
// cannot be owed to a condition left over from before.
TEST_F(BrickStackTest, NoKnockOffOutsideTheRunOrForADroppedBrickOrInGraceTime) {
  Carry(10);
  SA::Hide::isGame = false;
  Touch(2, "obstacle");
  EXPECT_EQ(GameManager::brickCount, 10);

  SA::Hide::isGame = true;
  Script(2)->canCollide = false;
  Touch(2, "obstacle");
  EXPECT_EQ(GameManager::brickCount, 10);

  Script(2)->canCollide = true;
  player->canDie = false;
  Touch(2, "obstacle");
  EXPECT_EQ(GameManager::brickCount, 10);

  player->canDie = true;
  Touch(2, "Untagged");
  EXPECT_EQ(GameManager::brickCount, 10);
}

TEST_F(BrickStackTest, ARespawnsDropLeavesTheFallingBricksShowing) {
  Carry(15);
  gm->RefreshBricks(-Settings::respawnLoseBricks);
  EXPECT_EQ(GameManager::brickCount, 5);
  // 15 less 10 leaves 5, and bricks 5 to 14 stay active although they are no longer counted.
  for (int i = 5; i < 15; ++i) EXPECT_TRUE(Brick(i)->activeSelf()) << i;

  Carry(15);
  // An ordinary loss hides its brick at once.
  gm->RefreshBricks(-1);
  EXPECT_EQ(GameManager::brickCount, 14);
  EXPECT_FALSE(Brick(14)->activeSelf());
  EXPECT_TRUE(Brick(13)->activeSelf());
}

TEST_F(BrickStackTest, TheCountStaysWithinTheStack) {
  // Asking for less than none stays at 0, and 650 stops at the 600 bricks that exist.
  gm->RefreshBricks(-3);
  EXPECT_EQ(GameManager::brickCount, 0);
  gm->RefreshBricks(650);
  EXPECT_EQ(GameManager::brickCount, 600);
  EXPECT_EQ(Visible(), 600);
}

TEST_F(BrickStackTest, AShownBrickPopsToAQuarterOverAndSettlesButARestackedOneDoesNot) {
  // A brick in the stack changes scale while it pops, so the resting scale is read from a fresh
  // copy of the template, which is then removed.
  GameObject* probe = eng::Instantiate(content::BrickTemplate());
  const Vector3 rest = probe->transform().localScale();
  eng::World::Current().DestroyImmediate(probe);
  gm->RefreshBricks(1);
  float peak = 0;
  for (int f = 0; f < 90; ++f) {
    Step();
    peak = std::max(peak, Brick(0)->transform().localScale().x);
  }
  // The peak is sampled once a frame and can miss the exact top, hence the wider tolerance.
  EXPECT_NEAR(peak, rest.x * 1.25f, 0.01f);
  ExpectNear(Brick(0)->transform().localScale(), rest);
  EXPECT_FALSE(Script(0)->popping());
  EXPECT_FALSE(Script(0)->updating()) << "a brick at rest has no update to run";

  // Hidden and shown again: the pop plays again, from nothing; so does one hidden mid-pop.
  gm->RefreshBricks(-1);
  gm->RefreshBricks(1);
  EXPECT_TRUE(Script(0)->popping());
  ExpectNear(Brick(0)->transform().localScale(), Vector3::zero());
  // Five frames leave the pop unfinished; hiding and showing must start it again from zero, not
  // resume it.
  Step(5);
  gm->RefreshBricks(-1);
  gm->RefreshBricks(1);
  ExpectNear(Brick(0)->transform().localScale(), Vector3::zero());
  Step(90);
  ExpectNear(Brick(0)->transform().localScale(), rest);
  EXPECT_FALSE(Script(0)->popping());

  // Dropped but still showing: the next re-stack takes it back as it is.
  Script(0)->DeactivateMe();
  // The count is still 1 because DeactivateMe leaves it alone, so a change of 0 is enough to put
  // brick 0 back without a pop.
  gm->RefreshBricks(0);
  EXPECT_FALSE(Script(0)->popping());
  EXPECT_EQ(Brick(0)->transform().parent(), &backPack_->transform());
}

TEST_F(BrickStackTest, ADroppedBrickFallsFreeAndNoLongerCounts) {
  Carry(3);
  // Lets the pop finish and the brick come to rest before its place is noted.
  Step(60);
  const Vector3 where = Brick(2)->transform().position();
  Script(2)->DeactivateMe();
  EXPECT_EQ(Brick(2)->transform().parent(), nullptr);
  // Leaving its parent must not move the brick in the world.
  ExpectNear(Brick(2)->transform().position(), where);
  EXPECT_FALSE(Brick(2)->GetComponent<eng::Collider>()->isTrigger);
  auto* rb = Brick(2)->GetComponent<eng::Rigidbody>();
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_TRUE(rb->useGravity);
  EXPECT_FALSE(Script(2)->canCollide);
  EXPECT_TRUE(Brick(2)->activeSelf());
  // Dropping a brick does not lower the count; that is up to the caller, through RefreshBricks.
  EXPECT_EQ(GameManager::brickCount, 3);
  // Back on the stack, it is a carried brick again.
  gm->RefreshBricks(0);
  EXPECT_TRUE(Brick(2)->GetComponent<eng::Collider>()->isTrigger);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_TRUE(Script(2)->canCollide);
}

TEST_F(BrickStackTest, ACarriedBrickCollectsTheGemItTouches) {
  Carry(2);
  GameObject* pickup = GameObject::Create("gem");
  pickup->transform().SetPosition({100, 100, 100});  // out of the physics' reach: the test does the touching
  auto* gem = pickup->AddComponent<GemScript>();
  GameObject* model = GameObject::Create("Gem", &pickup->transform());
  model->tag = "Gem";
  auto* collider = model->AddComponent<eng::SphereCollider>();
  // The model is a child carrying the tag and the collider, while GemScript sits on the parent.
  // The field is set before the first frame so the script starts with its model in place.
  gem->gem = model;
  Step();
  Script(1)->OnTriggerEnter(collider);
  EXPECT_EQ(GameManager::collectedGems, 1);
  // With its collider off, the gem cannot be touched and counted a second time.
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(GameManager::brickCount, 2);
}
