// The gem counter's bar: it shows only when the game counts gems on screen.
#pragma once

#include "flow/Config.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class CoinBar : public eng::Behaviour {
 public:
  void OnEnable() override {
    if (!Config::GameSettings::coinOn) gameObject()->SetActive(false);
  }
};
