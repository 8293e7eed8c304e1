// Placing the developer tools in the game scene.
#include "content/DeveloperTools.h"

#include "content/LevelMaterials.h"
#include "ui_kit/IconSets.h"
#include "flow/Config.h"
#include "flow/DeveloperOnly.h"
#include "flow/IconPreview.h"
#include "flow/SA_Screenshots.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {
namespace {

// Every icon of the edition shown, in UIIcon order, on a canvas of its own over the game;
// I shows and hides it.
eng::GameObject* BuildIconPreview() {
  eng::GameObject* canvas = eng::GameObject::Create("IconPreviewCanvas");
  canvas->AddComponent<eng::RectTransform>();
  auto* c = canvas->AddComponent<eng::Canvas>();
  c->sortingOrder = 100;
  canvas->AddComponent<eng::CanvasScaler>();
  eng::GameObject* row = eng::GameObject::Create("IconPreview", &canvas->transform());
  auto* rt = row->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->pivot = {0, 1};
  rt->sizeDelta = {550, 220};
  rt->SetAnchoredPosition({85, -300});
  // A dark plate, so white and light icons read over any sky.
  auto* plate = row->AddComponent<eng::Image>();
  plate->color = {0.05f, 0.07f, 0.15f, 0.55f};
  plate->SetCornerRadius(28);
  plate->raycastTarget = false;
  auto* preview = row->AddComponent<IconPreview>();
  const Resources::Icons& set = IconSet(Config::DesignSettings::version);
  preview->icons = {set.lock, set.ad, set.shop, set.settings, set.sound, set.haptic, set.back, set.restart, set.alert, set.x};
  canvas->SetActive(false);
  return canvas;
}

}  // namespace

void BuildDeveloperTools() {
  eng::GameObject* go = eng::GameObject::Create("DeveloperOnly");
  // Just over the start of the path, where the menu's camera looks.
  go->transform().SetPosition({0, 2.0f, 4.0f});
  auto* dev = go->AddComponent<DeveloperOnly>();
  const LevelMaterials& m = LevelMaterials::Get();
  dev->cubeMaterial = m.main;
  dev->cylinderMaterial = m.brick;
  dev->iconPreview = BuildIconPreview();
  eng::GameObject::Create("SA_Screenshots")->AddComponent<SA_Screenshots>();
}

}  // namespace content
