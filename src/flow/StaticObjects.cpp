// The three screens as canvas switches.
#include "flow/StaticObjects.h"

#include "platform/core/GameObject.h"
#include "ui_kit/CanvasChecker.h"

namespace {

void SetActive(eng::GameObject* canvas, bool on) {
  // A scene without one of the canvases (a test level, a tool) just has fewer to switch.
  if (canvas) canvas->SetActive(on);
}

}  // namespace

void StaticObjects::Switch(bool game, bool menu, bool settings, bool level, bool coins) {
  CanvasChecker* c = CanvasChecker::scr;
  if (!c) return;
  SetActive(c->game, game);
  SetActive(c->menu, menu);
  SetActive(c->settings, settings);
  SetActive(c->level, level);
  SetActive(c->coins, coins);
}

void StaticObjects::OpenMenu() { Switch(false, true, false, true, true); }
void StaticObjects::OpenGame() { Switch(true, false, false, true, true); }
void StaticObjects::OpenSettings() { Switch(false, false, true, false, false); }
