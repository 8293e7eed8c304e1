// The game scene's phase driver: the game screen at the start of a run, the end panels after
// it, and the buttons that leave them (continue or retry, and the paid revive).
#pragma once

#include <functional>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
}

class GameScript : public eng::Behaviour {
 public:
  // One design edition's in-game UI and its two end panels.
  struct Version {
    eng::GameObject* version = nullptr;
    eng::GameObject* winPanel = nullptr;
    eng::GameObject* losePanel = nullptr;
  };

  static inline GameScript* scr = nullptr;

  // The edition chosen when the run started.
  Version currentVersion;
  Version vandor, zephra, quillet, maro;
  // Builds an edition's set the first time a run needs it; may be empty.
  std::function<Version(::Version)> build;
  // The outcome End was given; Option reports it.
  bool win = false;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The game screen and the edition's in-game UI.
  void StartGame();
  // Shows the end panel of Values::levelCompleted after delay seconds of real time.
  void End(float delay, bool levelWin);
  // Bound to the continue and retry buttons: reports the finish and reloads the game scene.
  void Option();
  // Bound to the revive button: plays a rewarded video whose reward continues the run.
  void OptionReward();

 private:
  void ShowEndPanel();
};
