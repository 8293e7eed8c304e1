// The figure's character rig. So far only the run animation the level starts; the character
// work adds the rest of the rig's animations, the ragdoll and the death.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

class StickmanScript : public eng::Behaviour {
 public:
  eng::Animator* animator = nullptr;

  // Plays the run cycle (the state "Run" of the rig's animator, when it has one).
  void PlayRun() {
    running = true;
    if (animator && animator->controller()) animator->Play("Run");
  }

  bool running = false;
};
