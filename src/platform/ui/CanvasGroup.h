// Alpha and ray-cast switches over a whole UI subtree.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;  // multiplies the alpha of everything below
  bool interactable = true;
  bool blocksRaycasts = true;  // false: nothing below can be hit by the pointer
  bool ignoreParentGroups = false;
};

}  // namespace eng
