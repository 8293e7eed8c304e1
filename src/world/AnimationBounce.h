// The pop of a new stair step: from 0.75 of its size up to 1.25 and back to rest.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"

class AnimationBounce : public eng::Behaviour {
 public:
  eng::Transform* tr = nullptr;
  eng::Vector3 currentScale;  // the rest scale, taken when created
  bool startAnimation = false;
  bool animationUp = false;
  float scalingUp = 1.25f;
  float scaleSpeed = 5.0f;  // vector length per real second
  float firstScale = 0.75f;

  // One step of the pop; runs after every Update while a pop is going.
  void PopupAnimation();
  // At rest and at its rest scale, no pop going: as a step waits in the pool.
  void Rest();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
};
