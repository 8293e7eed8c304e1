// The mesh collider's description: its own mesh or its MeshFilter's, with the mesh version so
// a rebuilt mesh is picked up.
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace eng {

MeshPtr MeshCollider::ShapeMesh() const {
  if (sharedMesh) return sharedMesh;
  if (!filter_ && gameObject()) filter_ = gameObject()->GetComponent<MeshFilter>();
  return filter_ ? filter_->mesh : nullptr;
}

ShapeDescription MeshCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::Mesh;
  MeshPtr mesh = ShapeMesh();
  d.mesh = mesh.get();
  d.meshVersion = mesh ? mesh->version() : 0;
  d.convex = convex;
  return d;
}

}  // namespace eng
