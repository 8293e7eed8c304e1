// Matrix operations; GLM does the arithmetic.
#include "platform/math/Matrix4x4.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace eng {
namespace {

// Builds and applies 4x4 transforms on column vectors. Products, projections and inverses go
// through a GLM copy and back, while TRS and the two affine multiplies work on the float array
// directly. Both sides store columns one after another, so the conversions copy the 16 floats in
// order, without transposing.
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
  return r;
}

}  // namespace

// Writes translation * rotation * scale in one go, so a point is scaled first, then turned, then
// moved. With no rotation, scale (2, 1, 1) and translation (5, 0, 0), the point (1, 0, 0) lands on
// (7, 0, 0). The rotation terms assume q has unit length; another length distorts the axes.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = 2 * (xy + wz) * s.x;
  r.m[2] = 2 * (xz - wy) * s.x;
  r.m[3] = 0;
  r.m[4] = 2 * (xy - wz) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = 2 * (yz + wx) * s.y;
  r.m[7] = 0;
  r.m[8] = 2 * (xz + wy) * s.z;
  r.m[9] = 2 * (yz - wx) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspective(glm::radians(fovYDeg), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  return FromGlm(glm::ortho(left, right, bottom, top, zNear, zFar));
}

// The right operand acts first: parent * child takes child space to the parent's outer space.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // A point with w = 0 under a projection has no finite image, and the division is not guarded.
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Skips the bottom row, so it matches MultiplyPoint only while that row is 0, 0, 0, 1, as TRS
// leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, for directions and offsets; scale still changes their length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// A matrix that flattens an axis, such as TRS with a zero scale component, has no usable inverse.
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

}  // namespace eng
