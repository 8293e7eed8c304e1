// The loading bar: a filled image whose length follows the background load, never jumping.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Image;
}

class LoadBar : public eng::Behaviour {
 public:
  // Length per second the bar moves at most.
  static constexpr float kSpeed = 5.0f;

  eng::Image* image = nullptr;

  void Start() override;
  void LateUpdate() override;
};
