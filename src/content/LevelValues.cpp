// The level values of the game scene and the catalogue's end blocks.
#include "content/LevelValues.h"

#include "level/Settings.h"

namespace content {

const LevelValues& GameLevelValues() {
  static const LevelValues values;
  return values;
}

const std::vector<int>& CatalogueEndCubes() {
  // Short rows while the player learns, then longer ones worth saving bricks for.
  static const std::vector<int> cubes = {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9,
                                         9, 10, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12};
  return cubes;
}

ClimbModel MakeClimbModel(const LevelValues& values) {
  ClimbModel m;
  m.followerSpeed = values.followerSpeed * Settings::speed;
  m.upSpeed = values.upSpeed * Settings::speed;
  m.buildDirection = values.buildDirection * Settings::speed;
  m.gravity = 9.81f * Settings::speed;
  m.dist = values.dist;
  return m;
}

}  // namespace content
