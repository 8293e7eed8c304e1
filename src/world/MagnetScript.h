// The magnet pickup, which only exists while magnets are switched on, and its bobbing part.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {
class ParticleSystem;
}

class MagnetScript : public eng::Behaviour {
 public:
  eng::ParticleSystem* psCollect = nullptr;
  eng::ParticleSystem* psIdle = nullptr;

  // Hides the magnet (and its floating part, child 1) and swaps the sparkle for the burst.
  void Collect();

  void Start() override;
  void Update() override;
};

// Rises 0.125 and sinks back, at 0.2 units a second.
class MagnetFront : public eng::Behaviour {
 public:
  bool scale = false;  // kept for the designer; nothing reads it
  bool up = false;

  void Awake() override;
  void OnEnable() override { up = true; }
  void Update() override;

 private:
  eng::Transform* tr = nullptr;
  eng::Vector3 v3Start;
};
