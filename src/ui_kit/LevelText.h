// The level caption ("LEVEL 3") and the end panels' outcome bar ("LEVEL COMPLETED"), each
// set once before the first frame.
#pragma once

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
