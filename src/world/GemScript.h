// The currency pickups: a turning gem (or coin) that bursts and hides when collected, and the
// gem-or-coin switch for anything else that shows the currency.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng

class GemScript : public eng::Behaviour {
 public:
  eng::GameObject* gem = nullptr;
  eng::GameObject* coin = nullptr;
  eng::ParticleSystem* psIdleCoin = nullptr;
  eng::ParticleSystem* psCollectCoin = nullptr;
  eng::ParticleSystem* psIdleGem = nullptr;
  eng::ParticleSystem* psCollectGem = nullptr;

  // Burst and hide. The object stays active so the bursts can play out.
  void Collect();

  void Start() override;
  void Update() override;

 private:
  eng::Transform* tr = nullptr;
};

class ChangeGem : public eng::Behaviour {
 public:
  eng::GameObject* gem = nullptr;
  eng::GameObject* coin = nullptr;

  void Switch();

  void Awake() override { Switch(); }
  void OnEnable() override { Switch(); }
};
