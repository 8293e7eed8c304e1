// The game scene's level values: run speeds, path shape and the level catalogue's end blocks.
#pragma once

#include <vector>

#include "level/ClimbCheck.h"
#include "platform/math/Vector.h"

namespace content {

// The values a designer sets on the scene's GameManager. They are tuned together with the
// layouts: the level check plays every layout with them.
struct LevelValues {
  // The figure rides the path at 6 units a second...
  float followerSpeed = 6.0f;
  // ...and climbs one step of 0.45 in a tenth of a second, so a staircase rises 0.45 for
  // every 0.6 forward: steep enough to feel like climbing, shallow enough to read.
  float upSpeed = 4.5f;
  eng::Vector3 buildDirection{0.0f, 0.45f, 0.0f};
  // A step's pivot is its top face; this keeps it a hair under the feet.
  float stairDistanceToStickman = 0.02f;
  // The curve starts 2.5 before each corner; the pieces stop 2 short of it, and the corner's
  // track pieces (reaching 1 unit past the curve) close the gap on both sides.
  float curvePointDistance = 2.5f;
  float dist = 2.0f;
};

inline constexpr int kLayoutCount = 29;

const LevelValues& GameLevelValues();

// endCubes of each catalogue entry, entry 0 first (one entry per layout).
const std::vector<int>& CatalogueEndCubes();

// The level check's picture of the game with these values (scaled by Settings::speed).
ClimbModel MakeClimbModel(const LevelValues& values);

}  // namespace content
