// Mesh data on the CPU side: vertices, normals, UVs, colours and sub-meshes of triangles.
// The renderer uploads it when its version changes; physics and the spline tools read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  // One triangle index list per sub-mesh; sub-mesh i is drawn with material i.
  std::vector<std::vector<std::uint32_t>> subMeshes;

  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  const std::vector<std::uint32_t>& triangles(int subMesh = 0) const {
    return subMeshes[static_cast<std::size_t>(subMesh)];
  }
  void SetTriangles(std::vector<std::uint32_t> tris, int subMesh = 0);

  void Clear();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  // Call after changing the arrays so the renderer and colliders pick the change up.
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

 private:
  Bounds bounds_;
  std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
