// Ray casts and mesh colliders: what a ray hits, what it skips, and meshes that change.
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"

using namespace eng;

namespace {

using Queries = test::PhysicsTest;

// A flat square of two triangles at height y, facing up.
MeshPtr Floor(float half, float y) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}};
  // The winding makes the faces point up: for 0, 1, 2 the edges (0, 0, 2h) and (2h, 0, 2h) have a
  // cross product along +y, and 0, 2, 3 turns the same way.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

TEST_F(Queries, ARayFindsTheNearestColliderWithItsPointNormalAndDistance) {
  GameObject* ground = Ground();
  // Centred at z 5 and one unit deep, it shows the ray a face at z 4.5. The ray runs at y 0.5,
  // above the ground's top at 0.
  GameObject* crate = Box("crate", {0, 0.5f, 5}, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, crate->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform, &crate->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_EQ(hit.point, (Vector3{0, 0.5f, 4.5f}));
  EXPECT_EQ(hit.normal, Vector3::back());

  ASSERT_TRUE(Physics::Raycast({3, 10, 3}, Vector3::down() * 7.0f, hit));  // the length of the direction is ignored
  EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  // The ground is 10 below the start, so a reach of 9.5 ends half a unit short.
  EXPECT_FALSE(Physics::Raycast({3, 10, 3}, Vector3::down(), 9.5f)) << "out of reach";
  EXPECT_FALSE(Physics::Raycast({3, 10, 3}, Vector3::up()));
  EXPECT_FALSE(Physics::Raycast({3, 10, 3}, Vector3::zero()));
}

TEST_F(Queries, RaysSeeWhereCodeMovedThingsThisFrame) {
  GameObject* crate = Box("crate", {0, 0, 5}, true);
  // The near face moves from z 4.5 to 7.5, so a ray still using the old pose would report 4.5.
  crate->transform().SetPosition({0, 0, 8});  // no physics step in between
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

// Other settings are plain fields, looked at once a frame (and at every step) by the rays.
TEST_F(Queries, RaysSeeWhatCameAndWentSinceTheLastRayAndSettingsFromTheNextFrame) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  GameObject* crate = Box("crate", {0, 0, 5}, true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.transform, &crate->transform());
  crate->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  crate->SetActive(true);
  crate->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  crate->GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  // The new near face is at 5 - 2 = 3, but a size is a plain field and rays have already run this
  // frame, so the next one still reports 4.5. The Step below brings in the change.
  crate->GetComponent<BoxCollider>()->size = {1, 1, 4};
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "this frame's rays see the world as it was mirrored";
  Step(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  crate->GetComponent<BoxCollider>()->size = {1, 1, 2};
  // Takes in the new size without a step, so the near face is now at 5 - 1 = 4.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
}

TEST_F(Queries, LayerMasksAndTriggers) {
  // Along the ray stand hidden at z 1, near at 2, zone at 4 and far at 6. Each check below changes
  // what is filtered out, so the name of the first hit shows which filter worked.
  GameObject* near = Box("near", {0, 0, 2}, true);
  near->layer = 8;
  GameObject* zone = Trigger("zone", {0, 0, 4}, {1, 1, 1});
  GameObject* far = Box("far", {0, 0, 6}, true);
  GameObject* hidden = Box("hidden", {0, 0, 1}, true);
  hidden->layer = Physics::IgnoreRaycastLayer;
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.transform, &near->transform()) << "the ignore-raycast layer is left out by default";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, Physics::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.transform, &hidden->transform());

  // Clears bit 8, the layer of near, from the default mask, which already leaves out the layer of
  // hidden.
  const int allButEight = Physics::DefaultRaycastLayers & ~(1 << 8);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, Physics::Infinity, allButEight));
  EXPECT_EQ(hit.transform, &zone->transform()) << "triggers are hit unless told otherwise";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, Physics::Infinity, allButEight,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.transform, &far->transform());
  // The ray below passes no trigger argument, so skipping the zone now depends on this global
  // setting alone.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, Physics::Infinity, allButEight));
  EXPECT_EQ(hit.transform, &far->transform());
}

TEST_F(Queries, ARayNamesTheChildColliderOfABodyItHit) {
  GameObject* body = GameObject::Create("body");
  body->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* left = GameObject::Create("left", &body->transform());
  left->transform().SetLocalPosition({-2, 0, 5});
  left->AddComponent<BoxCollider>();
  GameObject* right = GameObject::Create("right", &body->transform());
  right->transform().SetLocalPosition({2, 0, 5});
  right->AddComponent<SphereCollider>();
  RaycastHit hit;
  // Both colliders belong to one body, so the hit has to be traced to the right child: transform
  // names the child, while rigidbody names the parent's body. The sphere's near side is at 5 - 0.5
  // = 4.5.
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.transform, &right->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.transform, &left->transform());
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
}

TEST_F(Queries, AMeshColliderUsesItsFiltersMeshAndPicksUpChanges) {
  GameObject* track = GameObject::Create("track");
  track->tag = "ground";
  auto* filter = track->AddComponent<MeshFilter>();
  filter->mesh = Floor(10, 0);
  track->AddComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_EQ(hit.normal, Vector3::up());

  // Rebuilt in place, as the track generator does.
  *filter->mesh = *Floor(10, 2);
  // The filter still holds the same mesh pointer after the contents are overwritten, so this call
  // is what announces the change. It has to come after the copy.
  filter->mesh->MarkChanged();
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
  // Replaced by another mesh.
  filter->mesh = Floor(10, 3);
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
  // No triangles: nothing to hit, nothing breaks.
  filter->mesh = std::make_shared<Mesh>();
  EXPECT_FALSE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
  filter->mesh = nullptr;
  // A missing mesh must be harmless while stepping as well as to a ray, so the world runs before
  // the last check.
  Step(2);
  EXPECT_FALSE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
}

TEST_F(Queries, BoxesLandOnAMeshAndAMeshOnADynamicBodyCollidesAsItsHull) {
  GameObject* floor = GameObject::Create("floor");
  floor->AddComponent<MeshCollider>()->sharedMesh = Floor(10, 0);
  GameObject* box = Box("box", {0, 2, 0});
  Step(120);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);

  GameObject* rock = GameObject::Create("rock");
  rock->transform().SetPosition({4, 2, 4});
  auto* hull = rock->AddComponent<MeshCollider>();
  auto cube = std::make_shared<Mesh>();
  // Pushes the eight corners of a unit cube, so a hull around them rests with its centre at y 0.5,
  // just like the box.
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) cube->vertices.push_back({x, y, z});
  // These three corners all lie on the face at x -0.5, so the triangle by itself could not hold
  // the rock at that height.
  cube->SetTriangles({0, 1, 2});  // the hull needs only the corners
  hull->sharedMesh = cube;
  rock->AddComponent<Rigidbody>();
  Step(120);
  EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.03f);
}

TEST_F(Queries, BoundsFollowTheCollider) {
  GameObject* crate = Box("crate", {1, 2, 3}, true, {2, 2, 2});
  // No step has run since the crate was made, so this brings it into the physics world before its
  // bounds are read.
  Physics::SyncTransforms();
  Bounds b = crate->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 0.05f);
}

}  // namespace
