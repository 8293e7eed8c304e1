// The lose panel offers the revive only when a rewarded video is ready; otherwise retry.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class CheckReward : public eng::Behaviour {
 public:
  eng::GameObject* reward = nullptr;  // revive by watching a video
  eng::GameObject* retry = nullptr;   // the plain retry

  void OnEnable() override;
};
