// Tap to start.
#include "flow/OnClick.h"

#include "flow/GameHooks.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

void OnClick::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  if (eng::EventSystem::IsPointerOverGameObject()) return;
  StartRun();
}

bool OnClick::StartRun() {
  if (SA::Hide::isGame) return false;
  // A run that has ended in this scene comes back only through a revive; a stray tap while
  // the run lies lost or stands won must not start it again.
  if (Values::levelCompleted.has_value()) return false;
  SA::StartGame();
  Initialize::cont = 0;
  if (GameHooks::startRun) GameHooks::startRun();
  SA::Appmetrica_level_start();
  Initialize::playTime = 0.0f;
  return true;
}
