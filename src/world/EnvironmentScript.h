// The backdrop of the world: a water plane kept for the whole run, or scenery that changes
// every few levels with its own fog and sky, or a set of primitive shapes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"

class EnvironmentScript : public eng::Behaviour {
 public:
  // A grouping of scenery by zone the designers planned; nothing reads it yet.
  struct Design {
    std::string name = "default";
    std::vector<int> zoneIndex;
    bool environmentOn = false;
    std::vector<eng::GameObject*> environmentObjects;
    bool waterOn = false;
    bool fogOn = false;
  };

  // The instance that keeps the water across scene loads (water mode only).
  static inline EnvironmentScript* scr = nullptr;

  const eng::Template* water = nullptr;
  // Scenery sets, each with the fog colour of the same index.
  std::vector<const eng::Template*> envGlide;
  std::vector<eng::Color> envGlideColor;
  std::vector<const eng::Template*> envPrimitives;
  std::vector<Design> designs;

  void Start() override;
  void OnDestroy() override;

  // By Settings::environment: 1 water, 2 scenery, 3 primitive shapes, anything else nothing.
  void Spawn();
  void SpawnEnvironment();
  void SpawnPrimitives();

  // The entry of a list of count for a level: steps of Settings::environmentModulo levels.
  static int EnvironmentIndex(int level, int count);
};
