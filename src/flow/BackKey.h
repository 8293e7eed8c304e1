// The back key (Escape on a desktop, the system back key on a phone): it closes the settings
// screen and goes back to the menu. Everywhere else it does nothing: the menu asks nothing
// and does not quit, and a run is never paused or left by it.
#pragma once

#include "platform/core/Behaviour.h"

class BackKey : public eng::Behaviour {
 public:
  void Update() override;
};
