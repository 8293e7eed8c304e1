// A multiplier block of the end zone: its multiplier, and the rise when it is shown again.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

class EndBlock : public eng::Behaviour {
 public:
  // 1 for the lowest block.
  int multiplicator = 1;

  void OnEnable() override;
  void Update() override;

  bool rising() const { return start; }

 private:
  eng::Vector3 first;  // where the rise ends
  bool start = false;
  bool firstStart = false;
};
