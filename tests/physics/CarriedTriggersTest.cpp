// Triggers carried side by side on one parent (a stack of bricks) move as one Bullet object:
// what each brick touches is still told to that brick, and bricks that change (hidden,
// moved on the carrier, scaled, dropped) keep reporting right.
#include <gtest/gtest.h>

#include <functional>

#include "physics/PhysicsFixture.h"

using namespace eng;

namespace {

class CarriedTriggers : public test::PhysicsTest {
 protected:
  static constexpr int kBricks = 12;
  GameObject* carrier = nullptr;
  GameObject* bricks[kBricks] = {};

  // A carrier at the origin with a column of kinematic trigger bricks 1 apart going up from
  // y = 1, like a stack on a back; a wall (a static solid) that the carrier can run into.
  void SetUp() override {
    PhysicsTest::SetUp();
    carrier = GameObject::Create("carrier");
    for (int i = 0; i < kBricks; ++i) {
      GameObject* b = GameObject::Create("brick" + std::to_string(i), &carrier->transform());
      b->transform().SetLocalPosition({0, 1.0f + static_cast<float>(i), 0});
      b->transform().SetLocalScale({0.8f, 0.5f, 0.8f});
      auto* box = b->AddComponent<BoxCollider>();
      box->isTrigger = true;
      auto* body = b->AddComponent<Rigidbody>();
      body->isKinematic = true;
      body->useGravity = false;
      b->AddComponent<test::ContactLog>();
      bricks[i] = b;
    }
  }

  // A static box whose top half reaches the bricks from the given height up.
  GameObject* Block(const std::string& name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<test::ContactLog>();
    return go;
  }

  int Entered(int brick, const std::string& other) { return Log(bricks[brick])->Count("TriggerEnter " + other); }
};

TEST_F(CarriedTriggers, TheStackIsOneObjectAndEachBrickHearsOfWhatItTouches) {
  Step(1);
  EXPECT_EQ(physics().triggerGroupCount(), 1);
  EXPECT_EQ(physics().objectCount(), 1) << "twelve bricks, one Bullet object";

  // A bar at the height of bricks 3 and 4 only, ahead of the carrier; the carrier runs through it.
  GameObject* bar = Block("bar", {0, 4.5f, 5}, {2, 1.2f, 0.5f});
  for (int z = 0; z <= 5; ++z) {
    carrier->transform().SetPosition({0, 0, static_cast<float>(z)});
    Step(1);
  }
  for (int i = 0; i < kBricks; ++i) EXPECT_EQ(Entered(i, "bar"), i == 3 || i == 4 ? 1 : 0) << "brick " << i;
  EXPECT_EQ(Log(bar)->Count("TriggerEnter brick3"), 1);
  EXPECT_EQ(Log(bar)->Count("TriggerEnter brick4"), 1);

  // Out the other side: each is told the touch ended.
  carrier->transform().SetPosition({0, 0, 8});
  Step(1);
  EXPECT_EQ(Log(bricks[3])->Count("TriggerExit bar"), 1);
  EXPECT_EQ(Log(bricks[4])->Count("TriggerExit bar"), 1);
}

TEST_F(CarriedTriggers, BricksThatChangeOnTheCarrierReportWhereTheyAreNow) {
  Block("bar", {0, 4.5f, 0}, {2, 1.2f, 0.5f});  // touching bricks 3 and 4 where they stand
  Step(1);
  ASSERT_EQ(Entered(3, "bar"), 1);
  ASSERT_EQ(Entered(4, "bar"), 1);

  // Hidden: the bar hears at once that its touch ended; shown again, it begins again.
  GameObject* bar = GameObject::Find("bar");
  bricks[3]->SetActive(false);
  EXPECT_EQ(Log(bar)->Count("TriggerExit brick3"), 1);
  Step(1);
  bricks[3]->SetActive(true);
  Step(1);
  EXPECT_EQ(Entered(3, "bar"), 2);

  // Moved on the carrier, out of the bar and another brick into it.
  bricks[4]->transform().SetLocalPosition({3, 5, 0});
  bricks[9]->transform().SetLocalPosition({0, 4.6f, 0});
  Step(1);
  EXPECT_EQ(Log(bricks[4])->Count("TriggerExit bar"), 1);
  EXPECT_EQ(Entered(9, "bar"), 1);

  // Grown (a pop-in overshooting) until it reaches the bar, and back.
  bricks[2]->transform().SetLocalScale({0.8f, 2.5f, 0.8f});
  Step(1);
  EXPECT_EQ(Entered(2, "bar"), 1);
  bricks[2]->transform().SetLocalScale({0.8f, 0.5f, 0.8f});
  Step(1);
  EXPECT_EQ(Log(bricks[2])->Count("TriggerExit bar"), 1);
  EXPECT_EQ(physics().triggerGroupCount(), 1);
}

TEST_F(CarriedTriggers, ADroppedBrickFallsOnItsOwnAndComesBackToTheStack) {
  Block("ground", {0, -0.5f, 0}, {40, 1, 40});
  Step(1);
  GameObject* brick = bricks[7];
  brick->transform().SetParent(nullptr, true);
  brick->GetComponent<BoxCollider>()->isTrigger = false;
  auto* body = brick->GetComponent<Rigidbody>();
  body->isKinematic = false;
  body->useGravity = true;
  ASSERT_TRUE(StepUntil([&] { return Log(brick)->Count("Enter ground") > 0; }, 300));
  EXPECT_NEAR(brick->transform().position().y, 0.25f, 0.05f) << "it lies on the ground";

  // Stacked again: a trigger of the group once more, touching nothing but what it meets.
  brick->transform().SetParent(&carrier->transform(), false);
  brick->transform().SetLocalPosition({0, 8, 0});
  brick->GetComponent<BoxCollider>()->isTrigger = true;
  body->isKinematic = true;
  body->useGravity = false;
  Step(2);
  EXPECT_EQ(physics().objectCount(), 2) << "the ground and the one stack";
  Block("bar", {0, 8, 2}, {2, 0.4f, 0.5f});
  carrier->transform().SetPosition({0, 0, 2});
  Step(1);
  EXPECT_EQ(Entered(7, "bar"), 1);
}

// The stack stands still, so nothing about its transforms tells the physics world that a brick
// changed: each setting must say so itself, and be heard at the very next step.
TEST_F(CarriedTriggers, ASettingChangedOnAStandingStackIsHeardAtTheNextStep) {
  struct Case {
    const char* what;
    bool touchingBefore;  // the bar just beside brick 3 (false), or reaching into its edge
    std::function<void(GameObject&)> change;
    const char* expected;  // what brick 3 hears in the step after the change
  };
  const Case cases[] = {
      {"grown", false, [](GameObject& b) { b.GetComponent<BoxCollider>()->size = {4, 1, 1}; }, "TriggerEnter bar"},
      {"centre moved", false, [](GameObject& b) { b.GetComponent<BoxCollider>()->center = {2, 0, 0}; }, "TriggerEnter bar"},
      {"shrunk", true, [](GameObject& b) { b.GetComponent<BoxCollider>()->size = {0.5f, 1, 1}; }, "TriggerExit bar"},
      {"solid now", true, [](GameObject& b) { b.GetComponent<BoxCollider>()->isTrigger = false; }, "TriggerExit bar"},
      {"on a layer that ignores the bar", true,
       [](GameObject& b) {
         Physics::IgnoreLayerCollision(8, 0);
         b.layer = 8;
       },
       "TriggerExit bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Physics::IgnoreLayerCollision(8, 0, false);
    for (GameObject* b : bricks) Log(b)->lines.clear();
    GameObject* bar = Block("bar", {c.touchingBefore ? 0.8f : 1.5f, 4, 0}, {1, 0.6f, 1});
    Step(3);
    ASSERT_EQ(Entered(3, "bar"), c.touchingBefore ? 1 : 0);
    ASSERT_EQ(physics().triggerGroupCount(), 1);
    Log(bricks[3])->lines.clear();
    c.change(*bricks[3]);
    Step(1);
    EXPECT_EQ(Log(bricks[3])->Count(c.expected), 1);
    for (int i = 0; i < kBricks; ++i) {
      if (i == 3) continue;
      EXPECT_EQ(Log(bricks[i])->Count("TriggerEnter bar"), 0) << "brick " << i;
    }
    // Put back for the next case.
    Destroy(bar);
    auto* box = bricks[3]->GetComponent<BoxCollider>();
    box->size = Vector3::one();
    box->center = Vector3::zero();
    box->isTrigger = true;
    bricks[3]->layer = 0;
    Step(2);
  }
}

// A brick's body parked out of the simulation is still told when it turns dynamic or is asked
// to move, with nothing else about the stack changing.
TEST_F(CarriedTriggers, AParkedBrickBodyTurnsDynamicOrMovesWhenAsked) {
  Step(3);
  auto* moved = bricks[5]->GetComponent<Rigidbody>();
  moved->MovePosition({0, 20, 0});
  Step(1);
  EXPECT_NEAR(bricks[5]->transform().position().y, 20.0f, 1e-4f) << "a parked body takes its move target";

  auto* falling = bricks[8]->GetComponent<Rigidbody>();
  falling->isKinematic = false;
  falling->useGravity = true;
  Step(30);
  EXPECT_LT(bricks[8]->transform().position().y, 9.0f - 1.0f) << "dynamic now: it falls off the carrier";
  EXPECT_NEAR(bricks[7]->transform().position().y, 8.0f, 1e-4f) << "the others stay";
}

TEST_F(CarriedTriggers, RaysAndBoundsNameTheBrickNotTheStack) {
  carrier->transform().SetPosition({2, 0, 0});
  carrier->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 6, -5}, Vector3::forward(), hit));
  EXPECT_EQ(hit.transform, &bricks[5]->transform());
  EXPECT_NEAR(hit.distance, 5.0f - 0.4f, 1e-3f);
  Bounds b = bricks[5]->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.center.x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 6.0f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.25f, 0.05f);
}

TEST_F(CarriedTriggers, TheCarrierGoingAwayTakesItsBricksWithIt) {
  Block("bar", {0, 4.5f, 0}, {2, 1.2f, 0.5f});
  Step(1);
  Destroy(carrier);
  Step(2);
  EXPECT_EQ(physics().objectCount(), 1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 6, -5}, Vector3::forward(), hit));
}

}  // namespace
