// The track as solid ground: generated mesh, its mesh collider, corner pieces added later,
// and a figure riding the follower on top of it.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"
#include "spline/TrackFixture.h"
#include "support/Harness.h"

using namespace eng;

namespace {

class TrackGround : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    level = GameObject::Create("level");
    level->tag = "ground";
    path = level->AddComponent<SplineComputer>();
    generator = level->AddComponent<SplineMesh>();
    // The straight track: half a unit thick with its top on the path.
    auto& road = generator->AddChannel(cube, "road");
    road.GetMesh(0).scale = {3, 0.5f, 1};
    road.GetMesh(0).offset = {0, -0.5f, 0};
    road.count = 400;
    path->SetPoints(shape.points);
    path->RebuildImmediate();
    generator->RebuildImmediate();
    level->AddComponent<MeshCollider>();
  }

  // Corner i's pieces as the level adds them: from 1 unit before A to 1 unit after C.
  void AddCorner(int corner, float h) {
    Vector3 a = path->GetPoint(shape.IndexOfA(corner)).position, m = path->GetPoint(shape.IndexOfM(corner)).position,
            c = path->GetPoint(shape.IndexOfC(corner)).position;
    double from = path->Project(a - (m - a).normalized(), generator->clipFrom, generator->clipTo).percent;
    double to = path->Project(c - (m - c).normalized(), generator->clipFrom, generator->clipTo).percent;
    std::string name = "Curve " + std::to_string(corner - 1);
    auto& body = generator->AddChannel(cube, name);
    body.GetMesh(0).scale = {3, h + 9.75f, 1};
    body.GetMesh(0).offset = {0, -9.5f, 0};
    body.count = 50;
    body.SetClipRange(from, to);
    body.overrideMaterialID = true;
    body.targetMaterialID = 0;
    auto& top = generator->AddChannel(cube, name);
    top.GetMesh(0).scale = {3, 0.25f, 1};
    top.GetMesh(0).offset = {0, h + 0.25f, 0};
    top.count = 50;
    top.SetClipRange(from, to);
    top.overrideMaterialID = true;
    top.targetMaterialID = 1;
    generator->RebuildImmediate();
  }

  float GroundHeightAt(Vector3 p) {
    RaycastHit hit;
    if (!Physics::Raycast(p + Vector3{0, 50, 0}, Vector3::down(), hit)) return -1000.0f;
    return hit.point.y;
  }

  test::TrackShape shape = test::MakeTrack({22, 44, 33}, 4.0f);
  MeshPtr cube = test::UnitCube();
  GameObject* level = nullptr;
  SplineComputer* path = nullptr;
  SplineMesh* generator = nullptr;
};

TEST_F(TrackGround, TheGeneratedTrackIsSolidAndPicksUpTheCornerPieces) {
  EXPECT_NEAR(GroundHeightAt({0, 0, 10}), 0.0f, 1e-3f);
  EXPECT_NEAR(GroundHeightAt({1.4f, 0, 10}), 0.0f, 1e-3f);
  EXPECT_LT(GroundHeightAt({1.6f, 0, 10}), -100.0f) << "beside the track is nothing";
  EXPECT_NEAR(GroundHeightAt({-20, 0, 22}), 0.0f, 1e-3f) << "the second run heads left";

  const float h = 1.5f;
  AddCorner(1, h);
  ASSERT_EQ(generator->mesh()->subMeshCount(), 2);
  // On the corner the top piece lies h + 0.5 up; the road on either side is unchanged.
  EXPECT_NEAR(GroundHeightAt(path->GetPoint(shape.IndexOfM(1)).position), h + 0.5f, 1e-3f);
  EXPECT_NEAR(GroundHeightAt({0, 0, 15}), 0.0f, 1e-3f);
  EXPECT_NEAR(GroundHeightAt({-8, 0, 22}), 0.0f, 1e-3f);
  // The corner body reaches 9.5 below the path.
  EXPECT_NEAR(generator->mesh()->bounds().min().y, -9.5f, 1e-3f);
}

TEST_F(TrackGround, AFigureRidingTheFollowerRunsOnTheTrack) {
  GameObject* rider = GameObject::Create("rider");
  auto* follower = rider->AddComponent<SplineFollower>();
  follower->spline = path;
  follower->followSpeed = 8;
  GameObject* figure = GameObject::Create("figure", &rider->transform());
  figure->transform().SetLocalPosition({0, 1, 0});
  auto* feet = figure->AddComponent<BoxCollider>();
  feet->size = {0.5f, 0.5f, 0.5f};
  figure->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;

  Step(150);  // 20 units in: past the start of the first corner's rounding
  EXPECT_NEAR(figure->transform().localPosition().y, 0.25f, 0.03f) << "standing on the road";
  EXPECT_NEAR(figure->transform().localPosition().x, 0.0f, 0.05f);
  EXPECT_NEAR(figure->transform().localPosition().z, 0.0f, 0.05f);
  Step(120);  // round the corner and on along the second run
  EXPECT_GT(follower->percent(), path->GetPointPercent(shape.IndexOfC(1)));
  EXPECT_NEAR(figure->transform().localPosition().y, 0.25f, 0.03f);
  EXPECT_NEAR(figure->transform().localPosition().x, 0.0f, 0.1f);
  EXPECT_GT(Vector3::Dot(figure->transform().forward(), Vector3::left()), 0.999f);
}

}  // namespace
