// Builders of the built-in shapes, wound clockwise seen from outside (our front faces).
#include "platform/render/Primitives.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace eng {
namespace {

// Builds the basic meshes by pushing vertices and index triples into a Builder and closing it with
// Finish. Round shapes hand a profile to Revolve, which sweeps it about the y axis, and the
// cylinder adds a Disc at either end; flat-faced shapes place their corners directly. Triangle
// swaps two indices where a face would look the wrong way, so callers give an outward direction
// and need not care about winding. The Build functions make a new mesh on each call, while the
// others build theirs on first use and keep it.
struct Builder {
  MeshPtr mesh = std::make_shared<Mesh>();
  std::vector<std::uint32_t> tris;

  // The three arrays grow together, so one index names the same vertex in each of them.
  std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh->vertices.push_back(p);
    mesh->normals.push_back(n);
    mesh->uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
  }
  // A triangle that faces along the given outward direction, whatever order it came in.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
    const auto& v = mesh->vertices;
    Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // A dot product of exactly zero keeps the order as given.
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  MeshPtr Finish(const char* name) {
    mesh->name = name;
    // The index list is moved out, so a Builder is finished once, after its last triangle.
    mesh->SetTriangles(std::move(tris));
    // Culling relies on these bounds: RenderSystem::Cull never drops a mesh whose extents are
    // zero.
    mesh->RecalculateBounds();
    return mesh;
  }
};

// A grid of rows x (segments + 1) vertices on a surface of revolution about y.
void Revolve(Builder& b, int segments, const std::vector<std::pair<float, float>>& profile,
             const std::vector<Vector2>& normals2, const std::vector<float>& vs) {
  // Indices count from here, so a surface can be added to a mesh that already has vertices.
  const auto base = static_cast<std::uint32_t>(b.mesh->vertices.size());
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // The last column repeats the first one's position with u = 1 instead of 0, so the texture
    // does not run backwards across the seam. With 24 segments a row has 25 vertices.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      auto [radius, y] = profile[static_cast<std::size_t>(r)];
      Vector2 n2 = normals2[static_cast<std::size_t>(r)];
      b.Vertex({radius * c, y, radius * sn}, Vector3{n2.x * c, n2.y, n2.x * sn}.normalized(),
               {static_cast<float>(s) / static_cast<float>(segments), vs[static_cast<std::size_t>(r)]});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      // With 24 segments, row 1 and column 2 give i0 = 27, i1 = 28, i2 = 52 and i3 = 53: i2 and i3
      // lie one row further along the profile.
      std::uint32_t i0 = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      const auto& v = b.mesh->vertices;
      Vector3 mid = (v[i0] + v[i1] + v[i2] + v[i3]) * 0.25f;
      Vector3 out = b.mesh->normals[i0] + b.mesh->normals[i3];
      // Where the two normals cancel out, the direction away from the y axis stands in for them.
      if (out.sqrMagnitude() < 1e-8f) out = Vector3{mid.x, 0, mid.z};
      // At a pole a whole row falls on one point, so one triangle of the cell has no area and is
      // left out.
      if (Vector3::Cross(v[i1] - v[i0], v[i2] - v[i0]).sqrMagnitude() > 1e-12f) b.Triangle(i0, i1, i2, out);
      if (Vector3::Cross(v[i2] - v[i1], v[i3] - v[i1]).sqrMagnitude() > 1e-12f) b.Triangle(i1, i3, i2, out);
    }
  }
}

// The rim gets vertices of its own with the flat normal, so the edge toward a cylinder's side is
// lit as a sharp one.
void Disc(Builder& b, int segments, float y, float radius, Vector3 normal) {
  std::uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
  std::uint32_t first = 0;
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    std::uint32_t i = b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal,
                               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    // The first rim vertex has no neighbour to join yet; the last one closes the circle at the
    // first one's position.
    if (s > 0) b.Triangle(centre, i - 1, i, normal);
    else first = i;
  }
  (void)first;
}

}  // namespace

MeshPtr Primitives::BuildCube(bool top) {
  Builder b;
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : axes) {
    if (!top && n.y > 0.5f) continue;
    // Two directions across the face, chosen so the UVs read upright.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3::Cross(Vector3::up(), n);
    // For the +x face u is -z and v is +y, so the texture's v runs up the side.
    Vector3 v = Vector3::Cross(n, u);
    Vector3 c = n * 0.5f;
    // Corners are not shared between faces, as their normals differ: 24 vertices for the full
    // cube, 20 without the top.
    std::uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    std::uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    std::uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    std::uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.Triangle(i0, i1, i2, n);
    b.Triangle(i0, i2, i3, n);
  }
  return b.Finish(top ? "Cube" : "Cube open top");
}

MeshPtr Primitives::BuildSphere(int segments, int rings) {
  Builder b;
  std::vector<std::pair<float, float>> profile;
  std::vector<Vector2> normals;
  std::vector<float> vs;
  for (int r = 0; r <= rings; ++r) {
    // The latitude runs from -90 to 90 degrees: with 16 rings, r = 8 is the equator, at radius 0.5
    // and height 0.
    float t = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings) - Mathf::PI * 0.5f;
    profile.emplace_back(0.5f * std::cos(t), 0.5f * std::sin(t));
    normals.emplace_back(std::cos(t), std::sin(t));
    vs.push_back(static_cast<float>(r) / static_cast<float>(rings));
  }
  Revolve(b, segments, profile, normals, vs);
  return b.Finish("Sphere");
}

MeshPtr Primitives::BuildCylinder(int segments) {
  Builder b;
  Revolve(b, segments, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}}, {0.0f, 1.0f});
  Disc(b, segments, 1.0f, 0.5f, Vector3::up());
  Disc(b, segments, -1.0f, 0.5f, Vector3::down());
  return b.Finish("Cylinder");
}

MeshPtr Primitives::BuildCapsule(int segments, int rings) {
  Builder b;
  std::vector<std::pair<float, float>> profile;
  std::vector<Vector2> normals;
  std::vector<float> vs;
  // Bottom hemisphere, then top: the straight middle joins the two equators.
  for (int half = 0; half < 2; ++half) {
    // Both halves include their equator, at y = -0.5 and 0.5 with the same normals, so Revolve's
    // cells between those two rows form the straight wall. Eight rings give 18 rows.
    for (int r = 0; r <= rings; ++r) {
      float t = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings) + (half ? 0.0f : -Mathf::PI * 0.5f);
      float y = 0.5f * std::sin(t) + (half ? 0.5f : -0.5f);
      profile.emplace_back(0.5f * std::cos(t), y);
      normals.emplace_back(std::cos(t), std::sin(t));
      // The texture follows the height over the full 2 units, so the lower equator is at v = 0.25.
      vs.push_back((y + 1.0f) * 0.5f);
    }
  }
  Revolve(b, segments, profile, normals, vs);
  return b.Finish("Capsule");
}

MeshPtr Primitives::BuildPlane(int cells) {
  Builder b;
  // At least one cell, as n is divided by below; 10 cells give 11 x 11 vertices.
  const int n = std::max(1, cells);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(n), fz = static_cast<float>(z) / static_cast<float>(n);
      b.Vertex({fx * 10.0f - 5.0f, 0, fz * 10.0f - 5.0f}, Vector3::up(), {fx, fz});
    }
  const auto stride = static_cast<std::uint32_t>(n + 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      std::uint32_t i0 = static_cast<std::uint32_t>(z) * stride + static_cast<std::uint32_t>(x);
      b.Triangle(i0, i0 + 1, i0 + stride + 1, Vector3::up());
      b.Triangle(i0, i0 + stride + 1, i0 + stride, Vector3::up());
    }
  return b.Finish("Plane");
}

MeshPtr Primitives::BuildQuad() {
  Builder b;
  Vector3 n = Vector3::back();
  std::uint32_t i0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  std::uint32_t i1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  std::uint32_t i2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  std::uint32_t i3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Triangle(i0, i1, i2, n);
  b.Triangle(i0, i2, i3, n);
  return b.Finish("Quad");
}

MeshPtr Primitives::Cube() { static const MeshPtr m = BuildCube(); return m; }
MeshPtr Primitives::OpenTopCube() { static const MeshPtr m = BuildCube(false); return m; }
MeshPtr Primitives::Sphere() { static const MeshPtr m = BuildSphere(); return m; }
MeshPtr Primitives::Cylinder() { static const MeshPtr m = BuildCylinder(); return m; }
MeshPtr Primitives::Capsule() { static const MeshPtr m = BuildCapsule(); return m; }
MeshPtr Primitives::Plane() { static const MeshPtr m = BuildPlane(); return m; }
MeshPtr Primitives::Quad() { static const MeshPtr m = BuildQuad(); return m; }

}  // namespace eng
