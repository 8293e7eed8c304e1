// Test paths shaped like our levels (straight runs joined by rounded corners) and a unit cube.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/spline/SplinePoint.h"

namespace test {

// The corner points and rounding points of a level path with runs of the given lengths,
// turning forward, left, forward, ... Every interior corner M gets B and A before it
// (A at `round`, B 12.5 % further) and C and D after it, in the order B, A, M, C, D.
struct TrackShape {
  std::vector<eng::Vector3> corners;  // M0..MN
  std::vector<eng::SplinePoint> points;
  // Index into points of corner i's A, M and C (i = 1..N-1).
  int IndexOfA(int corner) const { return 5 * (corner - 1) + 2; }
  int IndexOfM(int corner) const { return 5 * (corner - 1) + 3; }
  int IndexOfC(int corner) const { return 5 * (corner - 1) + 4; }
};

inline TrackShape MakeTrack(const std::vector<float>& runs, float round) {
  using eng::Vector3;
  TrackShape t;
  t.corners.push_back(Vector3::zero());
  for (std::size_t k = 1; k <= runs.size(); ++k) {
    Vector3 dir = k % 2 == 1 ? Vector3::forward() : Vector3::left();
    t.corners.push_back(t.corners.back() + dir * runs[k - 1]);
  }
  t.points.emplace_back(t.corners.front());
  for (std::size_t i = 1; i + 1 < t.corners.size(); ++i) {
    Vector3 m = t.corners[i];
    Vector3 u = (t.corners[i - 1] - m).normalized(), w = (t.corners[i + 1] - m).normalized();
    for (Vector3 p : {m + u * round * 1.125f, m + u * round, m, m + w * round, m + w * round * 1.125f})
      t.points.emplace_back(p);
  }
  t.points.emplace_back(t.corners.back());
  return t;
}

// A cube one unit across and one unit high, standing on y = 0: 24 vertices, outward normals,
// clockwise seen from outside, one sub-mesh.
inline eng::MeshPtr UnitCube() {
  using eng::Vector3;
  auto mesh = std::make_shared<eng::Mesh>();
  const Vector3 normals[6] = {Vector3::right(), Vector3::left(), Vector3::up(), Vector3::down(), Vector3::forward(), Vector3::back()};
  std::vector<std::uint32_t> tris;
  for (const Vector3& n : normals) {
    // Two axes square to the normal, chosen so (a, b, n) is a left-handed frame.
    Vector3 a = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
    Vector3 b = Vector3::Cross(n, a);
    auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (auto [sa, sb] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
      Vector3 p = n * 0.5f + a * (0.5f * sa) + b * (0.5f * sb);
      mesh->vertices.push_back(p + Vector3{0, 0.5f, 0});
      mesh->normals.push_back(n);
      mesh->uv.emplace_back(sa * 0.5f + 0.5f, sb * 0.5f + 0.5f);
    }
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) tris.push_back(base + i);
  }
  mesh->SetTriangles(tris);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace test
