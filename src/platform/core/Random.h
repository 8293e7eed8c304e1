// Seedable random numbers in the ranges gameplay asks for.
#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace eng {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Integer in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
};

}  // namespace eng
