// The tap that starts a run: the first press outside every UI element while the game phase
// is off.
#pragma once

#include "platform/core/Behaviour.h"

class OnClick : public eng::Behaviour {
 public:
  void Update() override;
  // What the tap does, for whatever else may start the run (the developer's F key): the game
  // phase on, the revive count and play time reset, the figure running, "level_start" sent.
  // False, and nothing done, while a run is on or after one ended in this scene.
  static bool StartRun();
};
