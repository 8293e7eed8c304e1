// The built-in shapes. Each call returns the same shared mesh, so objects built from a
// primitive draw instanced; copy the mesh before changing it.
#pragma once

#include "platform/render/Mesh.h"

namespace eng {

class Primitives {
 public:
  static MeshPtr Cube();      // 1 x 1 x 1, centred
  // The cube without its top face, for a body whose top something else covers: the face
  // would never show, yet a renderer may pay for its pixels all the same.
  static MeshPtr OpenTopCube();
  static MeshPtr Sphere();    // diameter 1
  static MeshPtr Cylinder();  // diameter 1, height 2, along y
  static MeshPtr Capsule();   // diameter 1, height 2, along y
  static MeshPtr Plane();     // 10 x 10 on x/z, facing up
  static MeshPtr Quad();      // 1 x 1 on x/y, facing the camera that looks along +z

  // Fresh, unshared builds, for code that edits them.
  static MeshPtr BuildCube(bool top = true);
  static MeshPtr BuildSphere(int segments = 24, int rings = 16);
  static MeshPtr BuildCylinder(int segments = 24);
  static MeshPtr BuildCapsule(int segments = 24, int rings = 8);
  static MeshPtr BuildPlane(int cells = 10);
  static MeshPtr BuildQuad();
};

}  // namespace eng
