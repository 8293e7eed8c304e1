// The boot scene's loader: it loads the game scene in the background, shows the loading
// screen of the current design edition, and lets the game scene in once nothing holds it.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
struct AsyncOperation;
}  // namespace eng

class LoadScript : public eng::Behaviour {
 public:
  // The hold on the game scene's activation: every pending operation that must finish
  // first (a fade, the boot's once-only work, an open consent dialog) raises it while it
  // runs. The game scene comes in only at 0 or below; once the boot scene is gone nobody
  // reads it, so it may drift below 0.
  static inline int maxOperation = 0;
  // The background load's progress, 0..1.
  static inline float loadProgress = 0.0f;
  static inline LoadScript* scr = nullptr;

  // The build index of the scene the boot loads.
  static constexpr int kGameScene = 1;

  // The loading screen of each design edition; the current one is shown.
  eng::GameObject* maro = nullptr;
  eng::GameObject* vandor = nullptr;
  eng::GameObject* quillet = nullptr;
  eng::GameObject* zephra = nullptr;

  bool startLoad = false;
  std::shared_ptr<eng::AsyncOperation> asyncLoad;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the background load of the game scene, its activation held back. Once per boot.
  void StartLoad();
  // Covers the screen, then lets the loaded scene replace this one.
  void Load();
  void SetVersion();
};
