// Asks the camera on its object for a depth texture of its view, which some phones' drivers
// do not make unless asked, keeping the camera's other requests.
#pragma once

#include "platform/core/Behaviour.h"

class FixDepthForAndroid : public eng::Behaviour {
 public:
  void Awake() override;
};
