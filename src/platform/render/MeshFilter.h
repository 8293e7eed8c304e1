// Holds the mesh of a scene object; renderers draw it and mesh colliders take their shape from it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshFilter : public Behaviour {
 public:
  MeshPtr mesh;
};

}  // namespace eng
