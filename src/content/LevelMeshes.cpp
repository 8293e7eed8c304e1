// Building the level's meshes and textures once, shared by every object that shows them.
#include "content/LevelMeshes.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Primitives.h"

namespace content {
namespace {

using eng::Vector2;
using eng::Vector3;

// Flat-shaded triangles: each face gets its own three vertices and normal, for the
// low-poly look.
struct FlatBuilder {
  eng::MeshPtr mesh = std::make_shared<eng::Mesh>();
  std::vector<std::uint32_t> tris;

  // The normal comes from the corner order, so a, b, c must run clockwise seen from outside;
  // swapping two of them turns both the face and its shading inward.
  void Face(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // Read before the corners are added, so it is the index of the first one: the third face
    // starts at 6 and uses 6, 7 and 8.
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (Vector3 p : {a, b, c}) {
      mesh->vertices.push_back(p);
      mesh->normals.push_back(n);
      // Projects the texture flat along z, with the shape's centre at the middle of the image: x =
      // -0.35 maps to u = 0.15.
      mesh->uv.push_back({p.x + 0.5f, p.y + 0.5f});
    }
    tris.insert(tris.end(), {base, base + 1, base + 2});
  }
  // Call once, after the last Face: the triangle list is moved into the mesh and the builder is
  // spent.
  eng::MeshPtr Finish(const char* name) {
    mesh->name = name;
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
  }
};

}  // namespace

eng::MeshPtr StandingCube() {
  static const eng::MeshPtr mesh = [] {
    eng::MeshPtr m = eng::Primitives::BuildCube();
    // Lifts the centred cube from -0.5..0.5 to 0..1. Normals stay right because nothing turns, but
    // the bounds must be worked out again.
    for (Vector3& v : m->vertices) v.y += 0.5f;
    m->name = "StandingCube";
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
  }();
  return mesh;
}

eng::MeshPtr GemMesh() {
  static const eng::MeshPtr mesh = [] {
    FlatBuilder b;
    const int sides = 6;
    // The widest ring lies at y = 0.05, not halfway, so the upper pyramid is 0.25 tall and the
    // lower one 0.35.
    const Vector3 top{0, 0.3f, 0}, bottom{0, -0.3f, 0};
    for (int i = 0; i < sides; ++i) {
      float a0 = 2.0f * eng::Mathf::PI * static_cast<float>(i) / sides;
      float a1 = 2.0f * eng::Mathf::PI * static_cast<float>(i + 1) / sides;
      Vector3 p0{0.3f * std::cos(a0), 0.05f, 0.3f * std::sin(a0)};
      Vector3 p1{0.3f * std::cos(a1), 0.05f, 0.3f * std::sin(a1)};
      // Clockwise seen from outside.
      b.Face(top, p1, p0);
      b.Face(bottom, p0, p1);
    }
    return b.Finish("Gem");
  }();
  return mesh;
}

eng::MeshPtr CoinMesh() {
  static const eng::MeshPtr mesh = [] {
    eng::MeshPtr m = eng::Primitives::BuildCylinder(20);
    // The cylinder stands along y, 2 high: flatten it and turn its faces toward z.
    for (Vector3& v : m->vertices) v = {v.x * 0.55f, v.z * 0.55f, v.y * 0.04f};
    // Normals need only the axis swap, not the scaling: the cap normals lie along z and the rim
    // normals across it, so flattening the coin tilts neither.
    for (Vector3& n : m->normals) n = Vector3{n.x, n.z, n.y}.normalized();
    // Swapping two axes mirrors the mesh: turn the triangles back to face outward.
    for (auto& tris : m->subMeshes)
      for (std::size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    m->name = "Coin";
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
  }();
  return mesh;
}

eng::MeshPtr MagnetMesh() {
  static const eng::MeshPtr mesh = [] {
    FlatBuilder b;
    // Three boxes: the bridge on top and two arms hanging from it.
    auto box = [&](Vector3 lo, Vector3 hi) {
      Vector3 c[8];
      // The corner number is three bits: 1 picks high x, 2 high y, 4 high z. Corner 5 is therefore
      // high x, low y, high z.
      for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      // Takes four corners in order around a face, clockwise from outside, and splits them along
      // the diagonal from a to r. Each triangle has its own vertices, so a box comes to 36.
      auto quad = [&](int a, int q, int r, int s) {
        b.Face(c[a], c[q], c[r]);
        b.Face(c[a], c[r], c[s]);
      };
      quad(0, 2, 3, 1);  // front (-z)
      quad(5, 7, 6, 4);  // back (+z)
      quad(4, 6, 2, 0);  // left
      quad(1, 3, 7, 5);  // right
      quad(2, 6, 7, 3);  // top
      quad(4, 0, 1, 5);  // bottom
    };
    // The bridge ends at y = 0.12, exactly where both arms begin; move these heights together or a
    // gap opens. The arms are 0.18 wide with 0.34 between them.
    box({-0.35f, 0.12f, -0.1f}, {0.35f, 0.3f, 0.1f});
    box({-0.35f, -0.3f, -0.1f}, {-0.17f, 0.12f, 0.1f});
    box({0.17f, -0.3f, -0.1f}, {0.35f, 0.12f, 0.1f});
    return b.Finish("Magnet");
  }();
  return mesh;
}

// Builds a new mesh on every call, unlike the cached shapes above, since the sizes vary. The
// thickness is the tube's radius: radius 1 with thickness 0.1 reaches from 0.9 to 1.1.
eng::MeshPtr RingMesh(float radius, float thickness) {
  auto m = std::make_shared<eng::Mesh>();
  const int around = 32, tube = 8;
  // Both loops run one step past the full turn. The closing vertices repeat the first positions
  // but carry texture coordinate 1 instead of 0, so the texture does not run backwards across the
  // seam.
  for (int i = 0; i <= around; ++i) {
    float u = 2.0f * eng::Mathf::PI * static_cast<float>(i) / around;
    Vector3 centre{radius * std::cos(u), radius * std::sin(u), 0};
    Vector3 outward{std::cos(u), std::sin(u), 0};
    for (int j = 0; j <= tube; ++j) {
      float v = 2.0f * eng::Mathf::PI * static_cast<float>(j) / tube;
      Vector3 n = outward * std::cos(v) + Vector3{0, 0, 1} * std::sin(v);
      m->vertices.push_back(centre + n * thickness);
      m->normals.push_back(n);
      m->uv.push_back({static_cast<float>(i) / around, static_cast<float>(j) / tube});
    }
  }
  std::vector<std::uint32_t> tris;
  const auto stride = static_cast<std::uint32_t>(tube + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(tube); ++j) {
      // Each step around holds 9 vertices. For i = 1, j = 2 that gives a = 11, c = 12 next to it
      // on the tube, and b = 20, d = 21 one step further around.
      std::uint32_t a = i * stride + j, b = a + stride, c = a + 1, d = b + 1;
      // Keep each triangle facing along its vertex normals.
      auto push = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
        Vector3 n = Vector3::Cross(m->vertices[q] - m->vertices[p], m->vertices[r] - m->vertices[p]);
        // The corners are the lambda's own copies, so a swap here leaves b, c and d intact for the
        // second triangle.
        if (Vector3::Dot(n, m->normals[p]) < 0) std::swap(q, r);
        tris.insert(tris.end(), {p, q, r});
      };
      push(a, b, c);
      push(c, b, d);
    }
  }
  m->name = "Ring";
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}

// Bands are 32 / 4 = 8 pixels wide along x + y: pixel (5, 6) gives 11 / 8 = 1, odd, so colour b.
// The pattern repeats every 16 pixels, which divides 32, so the texture tiles without a break.
eng::TexturePtr StripeTexture(eng::Color a, eng::Color b) {
  const int n = 32;
  auto t = std::make_shared<eng::Texture>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) t->SetPixel(x, y, ((x + y) / (n / 4)) % 2 == 0 ? a : b);
  t->Apply();
  return t;
}

// One pixel per cell, starting with white at (0, 0). Point filtering keeps the cell edges hard
// when the tiny image is stretched; smoothing would blur them into grey.
eng::TexturePtr CheckerTexture(int columns, int rows) {
  auto t = std::make_shared<eng::Texture>(columns, rows);
  t->filterMode = eng::FilterMode::Point;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) t->SetPixel(x, y, (x + y) % 2 == 0 ? eng::Color::white() : eng::Color{0.1f, 0.1f, 0.12f});
  t->Apply();
  return t;
}

}  // namespace content
