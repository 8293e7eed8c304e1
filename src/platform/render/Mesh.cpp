// Mesh bookkeeping: sub-meshes, normals and bounds.
#include "platform/render/Mesh.h"

namespace eng {

// Replaces index lists and derives normals and bounds from the vertices. Changes to the drawn
// arrays raise the version, which tells GraphicsDevice::Upload to send the mesh again. Setting
// sub-mesh 2 of an empty mesh leaves 0 and 1 as empty lists.
void Mesh::SetTriangles(std::vector<std::uint32_t> tris, int subMesh) {
  if (subMesh >= subMeshCount()) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes[static_cast<std::size_t>(subMesh)] = std::move(tris);
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  subMeshes.clear();
  bounds_ = {};
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (auto& tris : subMeshes) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 a = vertices[tris[i]], b = vertices[tris[i + 1]], c = vertices[tris[i + 2]];
      // Clockwise winding faces the viewer in our left-handed world.
      Vector3 n = Vector3::Cross(b - a, c - a);
      normals[tris[i]] += n;
      normals[tris[i + 1]] += n;
      normals[tris[i + 2]] += n;
    }
  }
  for (auto& n : normals) n = n.normalized();
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x from 2 to 6 gives centre 4,
  // extent 2.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace eng
