// The one place our world's conventions meet OpenGL's.
//
// Our world is left-handed (x right, y up, z forward) and cameras look along +z; OpenGL's
// eye space is right-handed and looks along -z. Mirroring z in eye space maps one onto the
// other. The mirror leaves the picture on screen as it was, so our front faces (clockwise
// as seen) stay clockwise on screen: the renderer draws with kFrontFace.
#pragma once

#include "platform/render/GLApi.h"

#include "platform/math/Matrix4x4.h"

namespace eng::GLSpace {

inline constexpr GLenum kFrontFace = GL_CW;

// An eye-space matrix of ours (world to camera) as OpenGL's view matrix.
inline Matrix4x4 ViewFrom(const Matrix4x4& worldToCamera) {
  Matrix4x4 v = worldToCamera;
  for (int col = 0; col < 4; ++col) v(2, col) = -v(2, col);
  return v;
}

// Perspective projection of OpenGL's eye space (looking along -z), clip depth -1..1.
inline Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar) {
  return Matrix4x4::Perspective(fovY, aspect, zNear, zFar);
}

// Orthographic projection of eye-space depths zNear..zFar in front of the eye.
inline Matrix4x4 Ortho(float l, float r, float b, float t, float zNear, float zFar) {
  return Matrix4x4::Ortho(l, r, b, t, zNear, zFar);
}

}  // namespace eng::GLSpace
