// The tap that starts a run: the first press outside every UI element while the game phase
// is off.
#pragma once

#include "platform/core/Behaviour.h"

class OnClick : public eng::Behaviour {
 public:
  void Update() override;
};
