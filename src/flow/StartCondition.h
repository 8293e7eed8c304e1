// The start hint of the menu ("HOLD TO BUILD"), with its backdrop in the editions that have one.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class StartCondition : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  eng::Image* image = nullptr;

  void Start() override;
};
