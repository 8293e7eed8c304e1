// The gem counter of the interface: the player's total in plain digits.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

class GetGems : public eng::Behaviour {
 public:
  static inline GetGems* scr = nullptr;
  eng::Text* text = nullptr;

  void Refresh();

  void Awake() override { scr = this; }
  void Start() override;
  void OnDestroy() override {
    if (scr == this) scr = nullptr;
  }
};
