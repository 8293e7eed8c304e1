// The level progress bar of the game scene: hidden until the run reports progress, then filled
// from Values::fillBar while the game phase is on.
#pragma once

#include "platform/core/Behaviour.h"

class LevelFillBar : public eng::Behaviour {
 public:
  // The bar of the current game scene, or null when there is none.
  static inline LevelFillBar* fillBar = nullptr;

  // The length the bar shows, 0..1; kept after the run ends.
  float fillAmount = 0.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
