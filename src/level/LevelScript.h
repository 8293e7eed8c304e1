// Marks the root of a layout piece with its length along the path and its ground height.
#pragma once

#include "platform/core/Behaviour.h"

class LevelScript : public eng::Behaviour {
 public:
  // Length of the piece along the path, in world units.
  float distance = 0.0f;
  // Ground height where the piece ends: the corner after it and, for the last piece, the
  // end zone stand at this height (their top at height + 0.5).
  float height = 0.0f;
};
