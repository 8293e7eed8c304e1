// The chest on the top end block: gem or coin contents, and its opening.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Animator;
}  // namespace eng

class ChestScript : public eng::Behaviour {
 public:
  static inline ChestScript* scr = nullptr;

  eng::GameObject* gem = nullptr;
  eng::GameObject* coin = nullptr;
  eng::ParticleSystem* psGem = nullptr;
  eng::ParticleSystem* psCoin = nullptr;
  eng::Animator* animator = nullptr;

  // Plays the lid's "Open" state and the burst of the chest's contents.
  void Open();

  void Start() override;
  void OnDestroy() override;
};
