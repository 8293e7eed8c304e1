// The canvas lookup: every object of the scene, inactive ones too, children before parents.
// What is kept across loads (pooled pieces, services) belongs to no scene and is not looked at.
#include "ui_kit/CanvasChecker.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ui_kit/CanvasSetup.h"

void CanvasChecker::Awake() {
  scr = this;
  // A copy: nothing is created while we walk, but the list is the world's own.
  const std::vector<eng::Transform*> roots = gameObject()->world().rootTransforms();
  for (eng::Transform* root : roots)
    if (!root->gameObject()->persistent()) Visit(*root);
}

void CanvasChecker::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void CanvasChecker::Visit(eng::Transform& t) {
  for (eng::Transform* child : t.children()) Visit(*child);
  eng::GameObject* go = t.gameObject();
  // A later find of the same role replaces an earlier one.
  const CanvasSetup* setup = go->GetComponent<CanvasSetup>();
  if (!setup) return;
  switch (setup->canvasType) {
    case CanvasType::Game: game = go; break;
    case CanvasType::Menu: menu = go; break;
    case CanvasType::Settings: settings = go; break;
    case CanvasType::Level: level = go; break;
    case CanvasType::Coins: coins = go; break;
    case CanvasType::None: break;
  }
}
