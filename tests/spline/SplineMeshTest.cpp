// The track mesh generator: channel extents, clip ranges, repetitions, sub-meshes, bending.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/spline/SplineMesh.h"
#include "spline/TrackFixture.h"
#include "support/Harness.h"

using namespace eng;

namespace {

class TrackMesh : public test::Harness {
 protected:
  // A computer and a generator on one object, as the level builds them.
  SplineMesh* MakeTrack(const std::vector<SplinePoint>& points) {
    GameObject* go = GameObject::Create("track");
    go->AddComponent<SplineComputer>()->SetPoints(points);
    return go->AddComponent<SplineMesh>();
  }
  test::TrackShape straight = {{}, {SplinePoint({0, 0, 0}), SplinePoint({0, 0, 20})}};
  MeshPtr cube = test::UnitCube();
};

TEST_F(TrackMesh, AChannelsScaleAndOffsetShapeItsCrossSection) {
  SplineMesh* gen = MakeTrack(straight.points);
  const float h = 2.0f;  // the height of the piece before a corner
  // The body of a corner piece: from 9.5 below the path up to h + 0.25.
  auto& body = gen->AddChannel(cube, "Curve 0");
  body.GetMesh(0).scale = {3, h + 9.75f, 1};
  body.GetMesh(0).offset = {0, -9.5f, 0};
  body.count = 50;
  body.SetClipRange(0.25, 0.75);
  gen->RebuildImmediate();

  const Bounds& b = gen->mesh()->bounds();
  EXPECT_EQ(b.min(), (Vector3{-1.5f, -9.5f, 5.0f}));
  EXPECT_EQ(b.max(), (Vector3{1.5f, h + 0.25f, 15.0f}));
  EXPECT_EQ(gen->mesh()->vertices.size(), 50u * 24u);

  // The top surface: 0.25 thick, lying on the body.
  auto& top = gen->AddChannel(cube, "Curve 0");
  top.GetMesh(0).scale = {3, 0.25f, 1};
  top.GetMesh(0).offset = {0, h + 0.25f, 0};
  top.count = 50;
  top.SetClipRange(0.25, 0.75);
  gen->RebuildImmediate();
  EXPECT_NEAR(gen->mesh()->bounds().max().y, h + 0.5f, 1e-5f);
}

TEST_F(TrackMesh, ClipRangesOfChannelAndGeneratorBothApply) {
  SplineMesh* gen = MakeTrack(straight.points);
  gen->AddChannel(cube, "all").count = 10;
  gen->clipFrom = 0.1;
  gen->clipTo = 0.6;
  gen->RebuildImmediate();
  EXPECT_NEAR(gen->mesh()->bounds().min().z, 2.0f, 1e-5f);
  EXPECT_NEAR(gen->mesh()->bounds().max().z, 12.0f, 1e-5f);

  auto& part = gen->GetChannel(0);
  part.SetClipRange(0.5, 0.9);  // only 0.5..0.6 survives the generator's range
  gen->RebuildImmediate();
  EXPECT_NEAR(gen->mesh()->bounds().min().z, 10.0f, 1e-5f);
  EXPECT_NEAR(gen->mesh()->bounds().max().z, 12.0f, 1e-5f);

  part.SetClipRange(0.7, 0.9);  // nothing left
  gen->RebuildImmediate();
  EXPECT_TRUE(gen->mesh()->vertices.empty());
}

TEST_F(TrackMesh, MaterialIndicesPickTheSubMeshes) {
  SplineMesh* gen = MakeTrack(straight.points);
  auto& body = gen->AddChannel(cube, "body");
  body.overrideMaterialID = true;
  body.targetMaterialID = 0;
  body.count = 3;
  auto& top = gen->AddChannel(cube, "top");
  top.overrideMaterialID = true;
  top.targetMaterialID = 1;
  top.count = 5;
  gen->RebuildImmediate();
  const MeshPtr& mesh = gen->mesh();
  ASSERT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->triangles(0).size(), 3u * 36u);
  EXPECT_EQ(mesh->triangles(1).size(), 5u * 36u);
  for (int sub = 0; sub < 2; ++sub)
    for (std::uint32_t i : mesh->triangles(sub)) ASSERT_LT(i, mesh->vertices.size());

  // Without the override, an input's own sub-mesh k goes to output k.
  top.overrideMaterialID = false;
  gen->RebuildImmediate();
  EXPECT_EQ(mesh->triangles(0).size(), (3u + 5u) * 36u);
}

TEST_F(TrackMesh, BendsAroundCornersAndWritesTheMeshFilter) {
  test::TrackShape shape = test::MakeTrack({22, 44}, 4.0f);
  SplineMesh* gen = MakeTrack(shape.points);
  auto& road = gen->AddChannel(cube, "road");
  road.GetMesh(0).scale = {3, 0.5f, 1};
  road.count = 200;
  gen->RebuildImmediate();

  MeshFilter* filter = gen->gameObject()->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->mesh, gen->mesh());

  // Every vertex sits within the half width (and height) of the path.
  const SplineComputer* path = gen->gameObject()->GetComponent<SplineComputer>();
  for (Vector3 v : gen->mesh()->vertices) {
    SplineSample s = path->Project(v);
    ASSERT_LE(Vector3::Distance(v, s.position), std::sqrt(1.5f * 1.5f + 0.5f * 0.5f) + 1e-3f);
  }
  // Normals keep pointing out of the surface: the tops face up everywhere.
  int upFacing = 0;
  for (Vector3 n : gen->mesh()->normals) upFacing += n.y > 0.999f ? 1 : 0;
  EXPECT_EQ(upFacing, 200 * 4);

  // A rebuild reuses the filter's mesh and tells its readers through the version.
  auto version = gen->mesh()->version();
  road.count = 100;
  gen->RebuildImmediate();
  EXPECT_EQ(filter->mesh, gen->mesh());
  EXPECT_GT(gen->mesh()->version(), version);
  EXPECT_EQ(gen->mesh()->vertices.size(), 100u * 24u);
}

TEST_F(TrackMesh, SizeScalesTheCrossSectionAndAMirrorKeepsTheFacesOutward) {
  std::vector<SplinePoint> points = straight.points;
  for (SplinePoint& p : points) p.size = 2.0f;
  SplineMesh* gen = MakeTrack(points);
  auto& ch = gen->AddChannel(cube, "wide");
  gen->RebuildImmediate();
  EXPECT_EQ(gen->mesh()->bounds().size(), (Vector3{2, 2, 20}));

  ch.GetMesh(0).scale = {-1, 1, 1};
  gen->RebuildImmediate();
  Mesh copy = *gen->mesh();
  copy.RecalculateNormals();  // normals from the winding agree with the bent ones
  for (std::size_t i = 0; i < copy.normals.size(); ++i)
    ASSERT_GT(Vector3::Dot(copy.normals[i], gen->mesh()->normals[i]), 0.99f) << i;
}

TEST_F(TrackMesh, FollowsAPathRebuiltLaterAndWarnsWithoutOne) {
  SplineMesh* gen = MakeTrack(straight.points);
  gen->AddChannel(cube, "road").count = 4;
  Step();  // built on its own in the first frame
  EXPECT_NEAR(gen->mesh()->bounds().max().z, 20.0f, 1e-5f);
  gen->gameObject()->GetComponent<SplineComputer>()->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({0, 0, 40})});
  Step();
  EXPECT_NEAR(gen->mesh()->bounds().max().z, 40.0f, 1e-5f);

  auto* lonely = GameObject::Create("lonely")->AddComponent<SplineMesh>();
  lonely->autoUpdate = false;
  ClearLog();
  lonely->RebuildImmediate();
  EXPECT_EQ(CountLog(LogLevel::Warning, "no SplineComputer"), 1);
  EXPECT_TRUE(lonely->mesh()->vertices.empty());
}

TEST_F(TrackMesh, TheTestCubeIsWoundOutward) {
  Mesh copy = *cube;
  copy.RecalculateNormals();
  for (std::size_t i = 0; i < copy.normals.size(); ++i) ASSERT_EQ(copy.normals[i], cube->normals[i]);
  EXPECT_EQ(cube->bounds().min(), (Vector3{-0.5f, 0, -0.5f}));
  EXPECT_EQ(cube->bounds().max(), (Vector3{0.5f, 1, 0.5f}));
}

}  // namespace
