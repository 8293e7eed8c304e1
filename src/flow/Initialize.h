// The boot component: once per process it reads the save file, checks haptics and saves; it
// then survives every scene load and runs the per-frame haptic pulse spacing.
#pragma once

#include "platform/core/Behaviour.h"

class Initialize : public eng::Behaviour {
 public:
  // An Initialize has already done the once-per-process work.
  static inline bool scriptExists = false;
  // A haptic pulse may play now; cleared by each pulse, set again by CheckHaptic.
  static inline bool hapticReady = true;

  // Real seconds since the last pulse, while the gate is closed.
  float hapticTime = 0.0f;

  void Start() override;
  void LateUpdate() override;

  void Init();
  void ExecuteOnlyOnce();
  // One step of the haptic gate: reopens it once Config::GameSettings::hapticTime has passed.
  void CheckHaptic();
};
