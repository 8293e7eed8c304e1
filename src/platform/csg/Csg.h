// Constructive solid geometry on closed triangle meshes: one solid cut out of another.
//
// CGAL's polygon-mesh corefinement does the work, in this folder's one source file, so the
// rest of the build never compiles its headers.
#pragma once

#include <string>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace eng::csg {

// A mesh placed in the world: its sub-meshes keep their material indices, offset by
// firstMaterial in the result.
struct Operand {
  const Mesh* mesh = nullptr;
  Matrix4x4 localToWorld = Matrix4x4::identity();
  int firstMaterial = 0;
};

struct Result {
  bool ok = false;
  std::string error;  // why not, when not ok
  // In world space, flat-shaded, one sub-mesh per material index of the operands: faces
  // from a's surface keep a's materials, the walls cut by b take b's.
  MeshPtr mesh;
};

// a with b taken away. Both must be closed and bound a volume (vertices at the same place
// are joined first, so seams of the shape builders do not count as holes).
Result Subtract(const Operand& a, const Operand& b);

// The volume a closed mesh encloses (0 for an open one).
double Volume(const Mesh& mesh);
// True when every edge of the mesh (vertices at the same place joined) has exactly two faces.
bool IsClosed(const Mesh& mesh);

}  // namespace eng::csg
