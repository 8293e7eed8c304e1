// The level caption ("LEVEL 3") and the end panels' outcome bar ("LEVEL COMPLETED"), each
// set once before the first frame, and the switches that pick the variant of a caption or bar
// that matches the design.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class LevelText : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;

  void Start() override;
};

class LevelBarDesign : public eng::Behaviour {
 public:
  EndOutcome endOutcome = EndOutcome::Win;
  // The bar variants of the three end panel designs.
  eng::GameObject* round = nullptr;
  eng::GameObject* bar = nullptr;
  eng::GameObject* without = nullptr;
  std::vector<eng::Text*> endBarText;

  void Start() override;

  // "LEVEL COMPLETED", "LEVEL FAILED", "BONUS LEVEL FAILED"; empty for another value.
  static std::string LineFor(EndOutcome outcome);
};

// Rounds the bar image on its object by the design's shape: half its height for round,
// a quarter for rounded, an eighth for edge.
class BarDesign : public eng::Behaviour {
 public:
  void Start() override;
  // The radius for a bar of that height in that shape (negative: leave it).
  static float RadiusFor(UIShapeDesign shape, float height);
};

// Shows the bar variant of the design's colour layout.
class LevelBarScript : public eng::Behaviour {
 public:
  eng::GameObject* mono = nullptr;
  eng::GameObject* inner = nullptr;
  eng::GameObject* outer = nullptr;

  void Start() override;
};

namespace StandardAssets {

// Shows the level caption made for the design edition.
class LevelScript : public eng::Behaviour {
 public:
  eng::GameObject* quillet = nullptr;
  eng::GameObject* maro = nullptr;
  eng::GameObject* vandor = nullptr;
  eng::GameObject* zephra = nullptr;
  // Builds an edition's caption the first time it is shown; may be empty.
  std::function<eng::GameObject*(Version)> build;

  void OnEnable() override;
};

}  // namespace StandardAssets
