// The level progress bar of the game scene: hidden until the run reports progress, then filled
// from Values::fillBar while the game phase is on.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

class LevelFillBar : public eng::Behaviour {
 public:
  // The bar of the current game scene, or null when there is none.
  static inline LevelFillBar* fillBar = nullptr;

  // A filled image whose fill amount is the bar's length; it keeps its last fill after the run.
  eng::Ref<eng::Image> image;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
