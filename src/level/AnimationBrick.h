// Grows an object in from nothing each time it is enabled (the end blocks as they appear).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

class AnimationBrick : public eng::Behaviour {
 public:
  // Scale units per second, in real time.
  float scaleSpeed = 5.0f;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  bool growing() const { return startAnimation; }

 private:
  eng::Transform* tr = nullptr;
  eng::Vector3 currentScale;  // the scale it grows to: its scale when created
  bool startAnimation = false;
};
