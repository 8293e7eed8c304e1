// Joints: hinges swing about their axis within limits, fixed joints hold, limbs keep to their cone, strong pulls break.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"
#include "platform/physics/Joint.h"

using namespace eng;

namespace {

using Joints = test::PhysicsTest;

// A small box one unit out along +x from the world origin, held at the origin.
template <class J>
J* Pendulum(GameObject*& bob) {
  bob = GameObject::Create("bob");
  bob->transform().SetPosition({1, 0, 0});
  bob->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  bob->AddComponent<Rigidbody>();
  auto* joint = bob->AddComponent<J>();
  joint->anchor = {-1, 0, 0};
  joint->axis = Vector3::forward();
  return joint;
}

TEST_F(Joints, AHingeSwingsAboutItsAxisAtItsLength) {
  GameObject* bob = nullptr;
  Pendulum<HingeJoint>(bob);
  float lowest = 0;
  for (int i = 0; i < 90; ++i) {
    Step();
    Vector3 p = bob->transform().position();
    ASSERT_NEAR(p.magnitude(), 1.0f, 0.02f) << "step " << i;
    ASSERT_NEAR(p.z, 0.0f, 1e-3f);
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(lowest, -0.95f) << "it swung through the bottom";
}

TEST_F(Joints, HingeLimitsStopTheSwing) {
  GameObject* bob = nullptr;
  auto* hinge = Pendulum<HingeJoint>(bob);
  hinge->useLimits = true;
  hinge->minAngle = -30;
  hinge->maxAngle = 30;
  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    lowest = std::min(lowest, bob->transform().position().y);
  }
  EXPECT_GT(lowest, -std::sin(30.0f * Mathf::Deg2Rad) - 0.05f);
  EXPECT_LT(lowest, -0.3f);
}

TEST_F(Joints, ALimbKeepsToItsSwingCone) {
  // An upper arm held out sideways from the shoulder at the origin.
  GameObject* arm = GameObject::Create("arm");
  arm->transform().SetPosition({0.5f, 0, 0});
  auto* capsule = arm->AddComponent<CapsuleCollider>();
  capsule->direction = 0;
  capsule->radius = 0.1f;
  capsule->height = 1.0f;
  arm->AddComponent<Rigidbody>();
  auto* shoulder = arm->AddComponent<CharacterJoint>();
  shoulder->anchor = {-0.5f, 0, 0};
  shoulder->axis = Vector3::right();  // twists along the arm
  shoulder->swingAxis = Vector3::up();
  shoulder->swing1Limit = shoulder->swing2Limit = 20;
  float lowest = 0, longest = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    lowest = std::min(lowest, arm->transform().position().y);
    longest = std::max(longest, arm->transform().position().magnitude());
  }
  // It droops to the edge of its cone and no further, still on the shoulder.
  EXPECT_NEAR(lowest, -0.5f * std::sin(20.0f * Mathf::Deg2Rad), 0.02f);
  EXPECT_LT(longest, 0.51f);
  EXPECT_NEAR(arm->transform().position().magnitude(), 0.5f, 0.005f);
}

TEST_F(Joints, AFixedJointHoldsTwoBodiesTogetherUntilItBreaks) {
  GameObject* a = Box("a", {0, 5, 0});
  GameObject* b = Box("b", {1, 5, 0});
  auto* joint = a->AddComponent<FixedJoint>();
  joint->connectedBody = b->GetComponent<Rigidbody>();
  a->GetComponent<Rigidbody>()->useGravity = false;
  b->GetComponent<Rigidbody>()->useGravity = false;
  b->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
  Step(30);
  EXPECT_NEAR(Vector3::Distance(a->transform().position(), b->transform().position()), 1.0f, 0.01f);
  // The pair shares b's momentum: their middle moves at half its speed (while they spin).
  Vector3 middle = (a->transform().position() + b->transform().position()) * 0.5f;
  EXPECT_NEAR(middle.z, 1.5f * 0.5f, 0.05f);
  EXPECT_FALSE(joint->broken());

  // Held to the world by a weak joint, a heavy body tears loose and falls.
  GameObject* heavy = Box("heavy", {5, 5, 0});
  heavy->GetComponent<Rigidbody>()->mass = 50;
  auto* weak = heavy->AddComponent<FixedJoint>();
  weak->breakForce = 100;
  Step(2);
  EXPECT_TRUE(weak->broken());
  Step(30);
  EXPECT_LT(heavy->transform().position().y, 4.0f);
}

TEST_F(Joints, JointsSurviveTheirBodiesBeingRebuiltOrSwitchedOff) {
  GameObject* bob = nullptr;
  Pendulum<HingeJoint>(bob);
  Step(10);
  bob->GetComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};  // rebuilds the body
  Step(10);
  EXPECT_NEAR(bob->transform().position().magnitude(), 1.0f, 0.03f);
  bob->GetComponent<Rigidbody>()->SetEnabled(false);
  Step(5);
  bob->GetComponent<Rigidbody>()->SetEnabled(true);
  Step(5);
  Destroy(bob);
  Step(3);
  SUCCEED();
}

}  // namespace
