// Switches the game scene's canvases for the three screens: menu, game and settings.
#pragma once

#include "platform/core/Behaviour.h"

class StaticObjects : public eng::Behaviour {
 public:
  static inline StaticObjects* scr = nullptr;

  // The canvases on and off, in the order game, menu, settings, level, coins.
  void OpenMenu();
  void OpenGame();
  // Bound to the menu's settings button.
  void OpenSettings();

  void Awake() override { scr = this; }
  void OnDestroy() override {
    if (scr == this) scr = nullptr;
  }

 private:
  static void Switch(bool game, bool menu, bool settings, bool level, bool coins);
};
