// The least of the game's phase flow that the runner calls, until the phase components are
// in: the end of a run and the game screen a revive returns to. Replaced by the real ones.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class GameScript : public eng::Behaviour {
 public:
  // One design edition's in-game objects and end panels.
  struct Version {
    eng::GameObject* version = nullptr;
    eng::GameObject* winPanel = nullptr;
    eng::GameObject* losePanel = nullptr;
  };

  static inline GameScript* scr = nullptr;

  Version currentVersion;
  bool win = false;

  // The game screen: the edition's in-game objects on.
  void StartGame();
  // Remembers the outcome and shows its panel after delay seconds of real time.
  void End(float delay, bool levelWin);

  void Awake() override { scr = this; }
  void OnDestroy() override {
    if (scr == this) scr = nullptr;
  }
};
