// Where the phase flow hands over to the game it runs: the few things only the game can do or
// know. A game fills them in before its scenes are built; one left empty does nothing (or
// counts as nothing), so the flow also runs a scene that has no game in it, as tests do.
#pragma once

#include <functional>

#include "flow/UIEnums.h"

namespace eng {
class Transform;
}

struct GameHooks {
  GameHooks() = delete;

  // The tap that starts a run has switched the phase to the game: the game sets its run going.
  static inline std::function<void()> startRun;
  // A rewarded video has paid for a continue of the run that ended: the game brings it back.
  static inline std::function<void()> revive;
  // The gems the run collected; a won run adds them to the player's gems.
  static inline std::function<int()> runGems;
  // The player's gems have changed: the game's counter shows them again.
  static inline std::function<void()> refreshGems;

  // The game's levels, as the level events report them: the layout in play (its name) and
  // how many layouts the game goes round before it repeats them (the loop).
  static inline std::function<int()> levelName;
  static inline std::function<int()> levelCount;

  // The game's picture on its loading screens, in that edition's colours. parent fills the
  // screen (canvas units of the 720 x 1280 layout from its centre); the title stands at y 90
  // and the picture goes above it.
  static inline std::function<void(eng::Transform* parent, Version edition)> loadingEmblem;

  // All of them empty again.
  static void Clear() {
    startRun = revive = refreshGems = nullptr;
    runGems = levelName = levelCount = nullptr;
    loadingEmblem = nullptr;
  }
};
