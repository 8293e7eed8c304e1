// Bodies: gravity, following the transforms both ways, motion settings, forces and sleep.
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace eng;

namespace {

using Bodies = test::PhysicsTest;

TEST_F(Bodies, GravityIsSettableAndDefaultsToEarth) {
  EXPECT_EQ(Physics::gravity(), (Vector3{0, -9.81f, 0}));
  GameObject* a = Box("a", {0, 100, 0});
  GameObject* b = Box("b", {10, 100, 0});
  b->GetComponent<Rigidbody>()->useGravity = false;
  Step(60);
  // One second of free fall, integrated in 60 steps.
  EXPECT_NEAR(a->transform().position().y, 100.0f - 0.5f * 9.81f, 0.1f);
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(b->transform().position().y, 100.0f);

  Physics::SetGravity(Physics::gravity() * 2.0f);  // as a faster game speed does, once
  Step(60);
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -9.81f * 3, 1e-2f);
}

TEST_F(Bodies, ADynamicBodyUnderAMovingParentIsCarriedAndKeepsFalling) {
  Ground({200, 1, 200});
  GameObject* rider = GameObject::Create("rider");  // the object the path follower moves
  GameObject* figure = Box("figure", {0, 3, 0});
  figure->transform().SetParent(&rider->transform());
  for (int i = 1; i <= 30; ++i) {
    rider->transform().SetPosition({0, 0, i * 0.1f});
    Step();
  }
  // Carried forward with the rider, while its own fall went on under gravity.
  EXPECT_NEAR(figure->transform().position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(figure->transform().localPosition().z, 0.0f, 1e-4f);
  EXPECT_NEAR(figure->transform().position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(figure->GetComponent<Rigidbody>()->velocity().y, -4.0f) << "the carry does not reset the fall";

  // The climb: code sets the local height with gravity off; physics keeps it there.
  auto* body = figure->GetComponent<Rigidbody>();
  body->useGravity = false;
  body->SetVelocity(Vector3::zero());
  figure->transform().SetLocalPosition({0, 5, 0});
  Step(10);
  EXPECT_NEAR(figure->transform().localPosition().y, 5.0f, 1e-4f);
  // Released, it falls back down to the ground and stands on it.
  body->useGravity = true;
  Step(120);
  EXPECT_NEAR(figure->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushWhatTheyMeet) {
  Ground();
  GameObject* pusher = Box("pusher", {-3, 0.5f, 0}, true, {1, 1, 1});
  GameObject* crate = Box("crate", {0, 0.5f, 0});
  // A kinematic child of a dynamic body (a carried brick) rides along with it.
  GameObject* carried = Box("carried", {0, 2, 0}, true, {0.2f, 0.2f, 0.2f});
  carried->GetComponent<BoxCollider>()->isTrigger = true;
  carried->transform().SetParent(&crate->transform());
  for (int i = 0; i < 60; ++i) {
    pusher->GetComponent<Rigidbody>()->MovePosition({-3 + i * 0.05f, 0.5f, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, -3 + 59 * 0.05f, 1e-4f);
  EXPECT_GT(crate->transform().position().x, 0.4f) << "pushed along";
  EXPECT_NEAR(carried->transform().position().x, crate->transform().position().x, 1e-4f);
  EXPECT_EQ(carried->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

TEST_F(Bodies, ParentBodiesWriteBackBeforeTheirChildren) {
  // Two dynamic bodies, one under the other, falling side by side: each ends where its own
  // physics put it, whatever order they were created in.
  GameObject* child = Box("child", {2, 10, 0});
  GameObject* parent = Box("parent", {0, 10, 0});
  child->transform().SetParent(&parent->transform());
  parent->GetComponent<Rigidbody>()->useGravity = false;
  Step(30);
  EXPECT_NEAR(parent->transform().position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(child->transform().position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.05f);
}

TEST_F(Bodies, VelocityForcesAndTorques) {
  GameObject* go = Box("box", {0, 0, 0});
  auto* body = go->GetComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 2;
  body->SetVelocity({1, 0, 0});
  EXPECT_EQ(body->velocity(), (Vector3{1, 0, 0})) << "readable before the step";
  Step(60);
  EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);

  struct Case {
    ForceMode mode;
    Vector3 push;
    float expectedSpeedUp;  // after one step of 1/60 s, mass 2
  } cases[] = {
      {ForceMode::Impulse, {4, 0, 0}, 2.0f},
      {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
      {ForceMode::Force, {120, 0, 0}, 1.0f},
      {ForceMode::Acceleration, {120, 0, 0}, 2.0f},
  };
  for (const Case& c : cases) {
    body->SetVelocity(Vector3::zero());
    body->AddForce(c.push, c.mode);
    Step();
    EXPECT_NEAR(body->velocity().x, c.expectedSpeedUp, 1e-3f) << static_cast<int>(c.mode);
  }

  body->SetVelocity(Vector3::zero());
  body->AddTorque({0, 100, 0});
  Step();
  EXPECT_GT(body->angularVelocity().y, 0.5f);
  EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-4f);
  // A hard knock spins no faster than the cap.
  body->AddTorque({0, 1e6f, 0});
  Step();
  EXPECT_NEAR(body->angularVelocity().magnitude(), body->maxAngularVelocity, 1e-3f);
  // A kinematic body ignores forces.
  body->isKinematic = true;
  body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(Bodies, ConstraintsAndDrag) {
  GameObject* go = Box("box", {0, 0, 0});
  auto* body = go->GetComponent<Rigidbody>();
  body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  body->SetVelocity({1, 5, 0});
  body->SetAngularVelocity({3, 3, 3});
  Step(30);
  EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-4f) << "neither gravity nor velocity moves it up or down";
  EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-3f);
  EXPECT_EQ(go->transform().rotation(), Quaternion::identity());

  body->constraints = RigidbodyConstraints::None;
  body->useGravity = false;
  body->drag = 1;
  body->SetVelocity({10, 0, 0});
  Step(60);
  // 1 / (1 + drag dt) per step: about e^-1 after a second.
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 1.0f / 60.0f), 60.0f), 0.05f);
}

TEST_F(Bodies, AKnockedOffBrickBecomesDynamicWithTheVelocityItWasGiven) {
  GameObject* figure = Box("figure", {0, 5, 0}, true);
  GameObject* brick = Box("brick", {0, 6, 0}, true, {0.3f, 0.2f, 0.15f});
  brick->GetComponent<BoxCollider>()->isTrigger = true;
  brick->transform().SetParent(&figure->transform());
  Step(2);
  // The drop, in the order the game writes it.
  brick->transform().SetParent(nullptr, true);
  brick->GetComponent<BoxCollider>()->isTrigger = false;
  auto* body = brick->GetComponent<Rigidbody>();
  body->isKinematic = false;
  body->useGravity = true;
  body->constraints = RigidbodyConstraints::None;
  body->SetVelocity({1, 7, -2});
  body->AddTorque(Vector3{0.3f, -0.5f, 0.2f} * 180.0f);
  Step();
  EXPECT_NEAR(body->velocity().y, 7.0f - 9.81f / 60.0f, 1e-3f);
  EXPECT_NEAR(brick->transform().position().y, 6.0f + (7.0f - 9.81f / 60.0f) / 60.0f, 1e-3f);
  EXPECT_GT(body->angularVelocity().magnitude(), 1.0f);
  EXPECT_LE(body->angularVelocity().magnitude(), body->maxAngularVelocity + 1e-3f);
  // Moving the figure no longer moves the brick.
  figure->transform().SetPosition({5, 5, 5});
  Step();
  EXPECT_LT(std::fabs(brick->transform().position().x), 1.0f);
}

TEST_F(Bodies, RestingBodiesSleepAndWakeWhenMoved) {
  Ground();
  GameObject* go = Box("box", {0, 0.5f, 0});
  auto* body = go->GetComponent<Rigidbody>();
  Step(240);
  EXPECT_TRUE(body->IsSleeping());
  go->transform().SetPosition({0, 3, 0});
  Step(10);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_LT(go->transform().position().y, 3.0f);
  body->Sleep();
  float y = go->transform().position().y;
  Step();
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(go->transform().position().y, y);
  body->WakeUp();
  Step(5);
  EXPECT_LT(go->transform().position().y, y);
}

TEST_F(Bodies, CollidersFollowTheBodyTheyBelongTo) {
  GameObject* root = GameObject::Create("root");
  GameObject* part = GameObject::Create("part", &root->transform());
  auto* box = part->AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr) << "static while nothing above has a body";
  auto* body = root->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  // Moved under another body, it belongs to that one.
  GameObject* other = Box("other", {5, 0, 0});
  part->transform().SetParent(&other->transform());
  Step();
  EXPECT_EQ(box->attachedRigidbody(), other->GetComponent<Rigidbody>());
  // Without its body, it is static again and stays where it was.
  other->GetComponent<Rigidbody>()->SetEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Vector3 at = part->transform().position();
  Step(30);
  EXPECT_EQ(part->transform().position(), at);
}

TEST_F(Bodies, ScaledObjectsScaleTheirColliders) {
  Ground();
  GameObject* go = Box("box", {0, 5, 0});
  go->transform().SetLocalScale({2, 3, 2});
  Step(120);
  EXPECT_NEAR(go->transform().position().y, 1.5f, 0.02f);
  // Shrinking it to almost nothing, as a dropped stair step does, is safe.
  for (int i = 0; i < 30; ++i) {
    go->transform().SetLocalScale(go->transform().localScale() * 0.5f);
    Step();
  }
  EXPECT_FALSE(std::isnan(go->transform().position().y));
}

}  // namespace
