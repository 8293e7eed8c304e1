// Seedable random numbers in the ranges gameplay asks for.
#pragma once

#include <cstdint>

#include "platform/math/Vector.h"

namespace eng {

class Random {
 public:
  // The seed every run starts from unless told otherwise.
  static constexpr std::uint32_t kDefaultSeed = 12345u;
  static void InitState(std::uint32_t seed);
  // A hash of where the sequence stands: equal for two runs that drew the same numbers.
  static std::uint64_t StateHash();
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
