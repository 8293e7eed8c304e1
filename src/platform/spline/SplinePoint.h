// The point records a path is made of, and the samples read back from the curve through them.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace eng {

struct SplinePoint {
  // How a point joins its two sides. Our curves pass through the points, so the type and
  // the two tangents are kept for the tools that edit points but do not shape the curve.
  enum class Type { SmoothMirrored = 0, Broken = 1, SmoothFree = 2 };

  Type type = Type::SmoothMirrored;
  Vector3 position;
  Color color = Color::white();
  Vector3 normal = Vector3::up();
  float size = 1.0f;
  Vector3 tangent;
  Vector3 tangent2;

  SplinePoint() = default;
  explicit SplinePoint(Vector3 p) : position(p), tangent(p), tangent2(p) {}
};

// One place on a curve. Percent runs 0..1 along the curve's length, in double precision so a
// long path keeps sub-millimetre steps.
struct SplineSample {
  Vector3 position;
  Vector3 forward = Vector3::forward();  // unit direction of travel
  Vector3 up = Vector3::up();            // the point normal, square to forward
  Color color = Color::white();
  float size = 1.0f;
  double percent = 0.0;

  // Left-handed: up x forward points right.
  Vector3 right() const { return Vector3::Cross(up, forward); }
  Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

}  // namespace eng
