// Cutting one closed shape out of another: the volume left, a closed surface, and each face
// keeping the material of the shape it came from.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/csg/Csg.h"
#include "platform/math/Mathf.h"
#include "platform/render/Primitives.h"

namespace {

using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;

// The area of the 24-sided section of the built-in cylinder, radius r.
double SectionArea(double r) { return 12.0 * r * r * std::sin(2.0 * eng::Mathf::PI / 24.0); }

TEST(Subtract, AHalfSizeCylinderBoresAClosedHoleThroughAUnitCube) {
  const auto cube = eng::Primitives::Cube(), cylinder = eng::Primitives::Cylinder();
  eng::csg::Operand a{cube.get()};
  // Half size: 0.5 across and 1 high, exactly the cube's height, so the cut meets its faces.
  eng::csg::Operand b{cylinder.get(), Matrix4x4::TRS({}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), 1};
  eng::csg::Result r = eng::csg::Subtract(a, b);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(eng::csg::IsClosed(*r.mesh));
  EXPECT_NEAR(eng::csg::Volume(*r.mesh), 1.0 - SectionArea(0.25), 1e-4);

  ASSERT_EQ(r.mesh->subMeshCount(), 2);
  ASSERT_FALSE(r.mesh->triangles(0).empty());
  ASSERT_FALSE(r.mesh->triangles(1).empty());
  // The hole's walls come from the cylinder: upright, facing into the hole, at its radius.
  const auto& walls = r.mesh->triangles(1);
  for (std::size_t i = 0; i < walls.size(); i += 3) {
    const Vector3 p = (r.mesh->vertices[walls[i]] + r.mesh->vertices[walls[i + 1]] + r.mesh->vertices[walls[i + 2]]) / 3.0f;
    const Vector3 n = r.mesh->normals[walls[i]];
    EXPECT_NEAR(n.y, 0.0f, 1e-4f);
    EXPECT_LT(Vector3::Dot(n, {p.x, 0, p.z}), 0.0f);
    EXPECT_LT(std::hypot(p.x, p.z), 0.2501f);
  }
  // And the cube keeps its outside.
  const auto& outside = r.mesh->triangles(0);
  for (std::size_t i = 0; i < outside.size(); i += 3) {
    const Vector3 p = r.mesh->vertices[outside[i]];
    EXPECT_NEAR(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 0.5f, 1e-4f);
  }
}

TEST(Subtract, AShapeThatMissesLeavesTheFirstWhole) {
  const auto cube = eng::Primitives::Cube();
  eng::csg::Operand a{cube.get()};
  eng::csg::Operand b{cube.get(), Matrix4x4::TRS({3, 0, 0}, Quaternion::identity(), Vector3::one()), 1};
  eng::csg::Result r = eng::csg::Subtract(a, b);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR(eng::csg::Volume(*r.mesh), 1.0, 1e-6);
  EXPECT_EQ(r.mesh->subMeshCount(), 1);
}

TEST(Subtract, AnOpenSurfaceIsRefusedWithAReason) {
  const auto cube = eng::Primitives::Cube(), quad = eng::Primitives::Quad();
  eng::csg::Result r = eng::csg::Subtract({cube.get()}, {quad.get()});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(eng::csg::IsClosed(*quad));
  EXPECT_EQ(eng::csg::Volume(*quad), 0.0);
}

}  // namespace
