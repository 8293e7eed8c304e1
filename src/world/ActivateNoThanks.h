// The end panel's decline button appears only after a moment, so the offer is seen first.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ActivateNoThanks : public eng::Behaviour {
 public:
  eng::GameObject* nothanks = nullptr;

  void ActivateNothanks();

  void Awake() override;
  void OnEnable() override;
};
