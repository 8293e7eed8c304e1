// A body resting on the ground stays in contact: one beginning, then only continuations, at
// rest and when its parent carries it along.
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

namespace {

class RestingContact : public test::PhysicsTest {};

// A capsule on a tall box whose top is off the origin, as a runner stands on a level's ground;
// Bullet loses the contact of a compound part for single steps there.
TEST_F(RestingContact, AStandingCapsuleNeverLeavesTheGround) {
  for (float speed : {0.0f, 6.0f}) {
    SCOPED_TRACE(speed);
    eng::GameObject* ground = Ground({3, 10, 200}, {0, 0.5f, 90});
    eng::GameObject* carrier = eng::GameObject::Create("carrier");
    eng::GameObject* figure = eng::GameObject::Create("figure", &carrier->transform());
    figure->transform().SetLocalPosition({0, 0.5f, 0});
    figure->AddComponent<eng::Rigidbody>()->constraints = eng::RigidbodyConstraints::FreezeRotation;
    auto* capsule = figure->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.5f;
    capsule->center = {0, 0.75f, 0};
    auto* log = figure->AddComponent<test::ContactLog>();
    for (int i = 0; i < 10 * 60; ++i) {
      carrier->transform().SetPosition({0, 0, speed * static_cast<float>(i) / 60.0f});
      Step();
    }
    EXPECT_EQ(log->Changes(), std::vector<std::string>{"Enter ground"});
    EXPECT_NEAR(figure->transform().position().y, 0.5f, 0.005f);
    eng::Destroy(ground);
    eng::Destroy(carrier);
    Step();
  }
}

// Lifted clear, the contact still ends in the first step apart.
TEST_F(RestingContact, ALiftedBodyStillLeaves) {
  Ground({3, 10, 20}, {0, 0.5f, 0});
  eng::GameObject* figure = eng::GameObject::Create("figure");
  figure->transform().SetPosition({0, 0.5f, 0});
  auto* rb = figure->AddComponent<eng::Rigidbody>();
  rb->constraints = eng::RigidbodyConstraints::FreezeRotation;
  auto* capsule = figure->AddComponent<eng::CapsuleCollider>();
  capsule->center = {0, 1.0f, 0};
  auto* log = figure->AddComponent<test::ContactLog>();
  Step(30);
  ASSERT_EQ(log->Count("Enter ground"), 1);
  rb->useGravity = false;
  figure->transform().SetPosition({0, 0.6f, 0});
  Step();
  EXPECT_EQ(log->Count("Exit ground"), 1);
}

}  // namespace
