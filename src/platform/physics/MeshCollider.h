// A collider shaped by a mesh: the track, and any solid whose shape a box cannot follow.
#pragma once

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace eng {

class MeshFilter;

class MeshCollider : public Collider {
 public:
  // The mesh to collide with; when unset, the mesh of this object's MeshFilter, followed as
  // it is replaced or rebuilt.
  MeshPtr sharedMesh;
  // A convex hull of the mesh instead of its triangles. Dynamic bodies always collide with
  // the hull: a moving body cannot be hollow.
  bool convex = false;

  ShapeDescription Describe() const override;
  // The mesh in use now: sharedMesh, or the MeshFilter's.
  MeshPtr ShapeMesh() const;

 private:
  // Looked up once, and again only when gone: the description is asked for at every query.
  mutable Ref<MeshFilter> filter_;
};

}  // namespace eng
