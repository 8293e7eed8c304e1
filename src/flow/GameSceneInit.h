// Opens the menu screen when the game scene starts.
#pragma once

#include "flow/StaticObjects.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class GameSceneInit : public eng::Behaviour {
 public:
  void Start() override {
    if (auto* screens = gameObject()->GetComponent<StaticObjects>()) screens->OpenMenu();
  }
};
