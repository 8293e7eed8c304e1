// The game scene's level objects: the game manager with its catalogue, values and templates,
// and the object the path follower carries the figure on.
#pragma once

#include <string>

class GameManager;
class PlayerScript;

namespace eng {
class SplineFollower;
class Text;
class Transform;
}  // namespace eng

namespace content {

// The layout loader (reading assets/levels) and the builders of every kind of layout
// object. Once per process; later calls do nothing.
void InstallLevelResources();
void InstallLevelResources(const std::string& levelFolder);

// What the rest of the game scene hands the level: all may be null while those parts are
// not in the scene (the stack then hangs from the scene root).
struct LevelRefs {
  eng::SplineFollower* follower = nullptr;
  PlayerScript* player = nullptr;
  eng::Transform* backPack = nullptr;
  eng::Transform* hand = nullptr;
  eng::Text* collectedCoinsText = nullptr;
  eng::Text* multiplicatorText = nullptr;
  eng::Text* sumText = nullptr;
};

// The object the figure rides: a path follower, standing still until the run starts.
eng::SplineFollower* CreateRunner();

// The "Level" object: GameManager, the path, the track mesh and its renderer. The level is
// built before the first frame, from Values::currentLevel.
GameManager* CreateLevel(const LevelRefs& refs);

}  // namespace content
