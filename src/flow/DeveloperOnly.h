// Developer shortcuts: phase keys to step through the game flow, a UI hider for store
// pictures, and a test of the geometry cut. Only in a development run (see Config::Developer).
//
// Keys, each on the frame it goes down:
//   F  start the run, exactly as the tap on the menu does (nothing while a run is on)
//   G  end the run in a win, at once      } only while a run is on: ending a run that never
//   H  end the run in a loss, at once     } started would pay out gems and a level for nothing
//   J  reload the scene behind the fade
//   X  light the next stage point;  Y  set up three stage points
//   T  cut a cylinder out of a cube and show the result
//   I  show or hide the icon preview
// The screenshot tool has its own keys (SA_Screenshots.h).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

class DeveloperOnly : public eng::Behaviour {
 public:
  // The one active instance.
  static inline DeveloperOnly* scr = nullptr;

  // The cut's two shapes: the cube's material stays on its outside, the cylinder's goes to
  // the walls of the hole.
  eng::MaterialPtr cubeMaterial, cylinderMaterial;
  // The icon preview's canvas, of the same scene.
  eng::GameObject* iconPreview = nullptr;

  void Awake() override;
  // In a development run every tool listens, every frame.
  void Update() override;
  void OnDestroy() override;

  void GamePhaseChanger();
  // With Config::Developer::uiActive false: every UI image and text not tagged "letenabled"
  // is switched off. With it true nothing changes.
  void CheckUI();
  // On T: MakeCut.
  void Cut();
  // A unit cube with a half-size cylinder taken out of it, at this object's place, shown with
  // both materials; the two shapes are gone again. Null (with an error logged) if the cut fails.
  eng::GameObject* MakeCut();
};
