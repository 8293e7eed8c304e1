// Transform math: axes, Euler order, hierarchy round trips, reparenting, LookAt.
#include <gtest/gtest.h>

#include "support/Harness.h"

using namespace eng;

namespace {

using TransformMath = test::Harness;

// Pins down the transform conventions that other code relies on: left-handed turns, Euler order,
// parent-child conversion, sibling order and rotation spaces. Most checks place objects, change
// one thing and compare world or local values with results worked out by hand. Vectors are
// compared per component within a tolerance, since rotations leave small float errors; exact
// comparison is kept for where a result must land precisely. The last test follows the version
// number that tells when an object's ancestry changed.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TransformMath, EulerTurnsAreLeftHandedAndAppliedZThenXThenY) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::right(), Vector3::back());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // z first, then x, then y: (1,0,0) -> z90 -> (0,1,0) -> x90 -> (0,0,1) -> y90 -> (1,0,0)
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
  Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
  // Reading angles back goes through a quaternion and inverse trigonometry, so the tolerance is
  // ten times looser, in degrees.
  ExpectNear(e, Vector3{10, 20, 30}, 1e-3f);
}

TEST_F(TransformMath, WorldAndLocalRoundTrip) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 5});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 1, 1});
  // Scale, then turn, then move: (0,1,1) doubles to (0,2,2), the 90 degree yaw makes it (2,2,0),
  // and adding (10,0,5) gives (12,2,5).
  ExpectNear(child->transform().position(), Vector3{12, 2, 5});
  ExpectNear(child->transform().forward(), Vector3::right());

  child->transform().SetPosition({0, 0, 0});
  ExpectNear(child->transform().position(), Vector3{0, 0, 0});
  // Setting a world position must have stored a matching local one, so mapping that through the
  // parent returns to the origin.
  ExpectNear(parent->transform().TransformPoint(child->transform().localPosition()), Vector3{0, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 2, 5}), Vector3{0, 1, 1});
  ExpectNear(parent->transform().TransformDirection(Vector3::forward()), Vector3::right());

  parent->transform().SetPosition({0, 0, 0});  // moving the parent carries the child
  // The child stood at the world origin while the parent was at (10,0,5), so it shifts by the same
  // (-10,0,-5).
  ExpectNear(child->transform().position(), Vector3{-10, 0, -5});
}

TEST_F(TransformMath, ReparentingKeepsOrDropsTheWorldPlacement) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({1, 2, 3});
  b->transform().SetRotation(Quaternion::Euler(0, 10, 0));

  b->transform().SetParent(&a->transform(), true);
  ExpectNear(b->transform().position(), Vector3{1, 2, 3});
  // The world yaw stays 10 under a parent turned by 45, so the local yaw must have become -35.
  EXPECT_NEAR(b->transform().eulerAngles().y, 10.0f, 1e-3f);

  // Detaching with the world placement kept makes the local values equal the world ones again,
  // (1,2,3). The next call then reuses those numbers as local to the new parent, which moves the
  // object in the world.
  b->transform().SetParent(nullptr, true);
  b->transform().SetParent(&a->transform(), false);
  ExpectNear(b->transform().localPosition(), Vector3{1, 2, 3});
  ExpectNear(b->transform().position(), a->transform().TransformPoint({1, 2, 3}));
}

TEST_F(TransformMath, SiblingOrder) {
  GameObject* p = GameObject::Create("p");
  GameObject* x = GameObject::Create("x", &p->transform());
  GameObject* y = GameObject::Create("y", &p->transform());
  GameObject* z = GameObject::Create("z", &p->transform());
  EXPECT_EQ(z->transform().GetSiblingIndex(), 2);
  // The order x, y, z becomes y, z, x; moving z to index 0 below then gives z, y, x.
  x->transform().SetAsLastSibling();
  EXPECT_EQ(p->transform().GetChild(0), &y->transform());
  EXPECT_EQ(p->transform().GetChild(2), &x->transform());
  z->transform().SetSiblingIndex(0);
  EXPECT_EQ(p->transform().GetChild(0), &z->transform());
}

TEST_F(TransformMath, LookAtAndRotate) {
  GameObject* go = GameObject::Create("g");
  go->transform().SetPosition({1, 0, 1});
  go->transform().LookAt(Vector3{1, 0, 1} + Vector3::left() * 5.0f);
  ExpectNear(go->transform().forward(), Vector3::left());
  ExpectNear(go->transform().up(), Vector3::up());

  go->transform().SetRotation(Quaternion::identity());
  go->transform().Rotate({0, 90, 0});
  ExpectNear(go->transform().forward(), Vector3::right());
  go->transform().Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (now -z)
  ExpectNear(go->transform().forward(), Vector3::down());
  // Start again from the yaw alone, so that the two spaces are compared from the same pose.
  go->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  go->transform().Rotate({90, 0, 0}, Space::World);  // about the world x axis
  // Forward lies along the world x axis, the axis of this turn, so it stays put and only up
  // swings, to world forward.
  ExpectNear(go->transform().forward(), Vector3::right());
  ExpectNear(go->transform().up(), Vector3::forward());
}

TEST_F(TransformMath, VectorMoveTowardsNeverOvershoots) {
  Vector3 a{0, 0, 0}, b{0, 3, 4};
  // The distance is 5, so a step of 1 covers a fifth of (0,3,4).
  EXPECT_EQ(Vector3::MoveTowards(a, b, 1.0f), (Vector3{0, 0.6f, 0.8f}));
  // A step longer than the distance must return the target itself, so this bypasses the tolerant
  // equality operator.
  EXPECT_TRUE(Vector3::MoveTowards(a, b, 10.0f).ExactlyEquals(b));
  EXPECT_TRUE((Vector3{0, 0, 1e-6f} == Vector3::zero())) << "equality within 1e-5";
  EXPECT_FALSE((Vector3{0, 0, 2e-5f} == Vector3::zero()));
}

}  // namespace

namespace {

using HierarchyVersion = test::Harness;

TEST_F(HierarchyVersion, ChangesForTheWholeSubtreeOnReparentingOnly) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* child = GameObject::Create("child", &a->transform());
  GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
  auto before = grandchild->transform().hierarchyVersion();

  a->transform().SetPosition({1, 2, 3});  // a move is not a change of ancestry
  EXPECT_EQ(grandchild->transform().hierarchyVersion(), before);

  child->transform().SetParent(&b->transform());
  // Only the child was reparented, yet the grandchild's version must change too, because its chain
  // of ancestors did.
  EXPECT_NE(grandchild->transform().hierarchyVersion(), before);
  auto moved = grandchild->transform().hierarchyVersion();
  child->transform().SetParent(&b->transform());  // same parent: nothing happens
  EXPECT_EQ(grandchild->transform().hierarchyVersion(), moved);
  // Being moved, and gaining and losing a child, leave an object's own ancestry alone.
  EXPECT_EQ(a->transform().hierarchyVersion(), 1u);
}

}  // namespace
