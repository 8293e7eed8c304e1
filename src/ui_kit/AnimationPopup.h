// An element that pops into view whenever it is enabled: it grows from nothing past its
// resting size and settles back (in real time, so it plays while the game is paused).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

class AnimationPopup : public eng::Behaviour {
 public:
  eng::Transform* tr = nullptr;
  eng::Vector3 currentScale{1, 1, 1};
  bool startAnimation = false;
  bool animationUp = true;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
};
