// A ring to fly through; collecting it only hides it.
#pragma once

#include "platform/core/Behaviour.h"

class RingScript : public eng::Behaviour {
 public:
  void CollectRing();
};
