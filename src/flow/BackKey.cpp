// Back from the settings screen.
#include "flow/BackKey.h"

#include "flow/StaticObjects.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "ui_kit/CanvasChecker.h"

// Needs both singletons and the settings canvas: if one is absent or the canvas is inactive, the
// key press is dropped without effect.
void BackKey::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
  const CanvasChecker* canvases = CanvasChecker::scr;
  if (!canvases || !canvases->settings || !canvases->settings->activeSelf()) return;
  if (StaticObjects::scr) StaticObjects::scr->OpenMenu();
}
