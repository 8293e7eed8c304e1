// The boot component: once per process it reads the save file, starts the analytics services,
// checks haptics and saves; it then survives every scene load and runs the per-frame haptic
// pulse spacing.
#pragma once

#include "platform/core/Behaviour.h"

class Initialize : public eng::Behaviour {
 public:
  // An Initialize has already done the once-per-process work.
  static inline bool scriptExists = false;
  // A haptic pulse may play now; cleared by each pulse, set again by CheckHaptic.
  static inline bool hapticReady = true;
  // Revives granted in the current level (reset at the tap that starts it).
  static inline int cont = 0;
  // Game seconds of the current level's game phase (reset at the tap that starts it).
  static inline float playTime = 0.0f;

  // Real seconds since the last pulse, while the gate is closed.
  float hapticTime = 0.0f;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Init();
  void ExecuteOnlyOnce();

  // The analytics services' start-ups, in the order the boot runs them (InitializeSDKs.cpp).
  // LoadAnalytics points the event pipeline at Config::Settings::analyticsURL, then runs the
  // other four in order.
  static void LoadAnalytics();
  static void LoadFacebookSDK();
  static void LoadGameAnalyticsSDK();
  static void LoadAppsFlyerSDK();
  static void LoadAppMetrica();
  // One step of the haptic gate: reopens it once Config::GameSettings::hapticTime has passed.
  void CheckHaptic();
};
