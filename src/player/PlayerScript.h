// The running figure's component. So far only what the level code reads from it: the
// instance, its rig and whether it may lose bricks; the runner work adds the rest.
#pragma once

#include "platform/core/Behaviour.h"
#include "player/StickmanScript.h"

class PlayerScript : public eng::Behaviour {
 public:
  static inline PlayerScript* scr = nullptr;

  StickmanScript* stickmanScript = nullptr;
  // False in the grace time after a respawn: carried bricks are not knocked off then.
  bool canDie = true;

  void Awake() override { scr = this; }
  void OnDestroy() override {
    if (scr == this) scr = nullptr;
  }
};
