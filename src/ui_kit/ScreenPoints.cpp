// Finding free screen points and button centres through the interface's own ray-casts.
#include "ui_kit/ScreenPoints.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace content {
namespace {

bool Over(eng::GameObject* hit, eng::GameObject* button) {
  for (eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == button) return true;
  return false;
}

eng::GameObject* FindShown(eng::Transform& t, const char* name) {
  if (!t.gameObject()->activeInHierarchy()) return nullptr;
  if (t.gameObject()->name == name) return t.gameObject();
  for (eng::Transform* c : t.children())
    if (eng::GameObject* found = FindShown(*c, name)) return found;
  return nullptr;
}

}  // namespace

bool FreeScreenPoint(eng::Vector2& out) {
  auto& ui = eng::World::Current().GetSystem<eng::UISystem>();
  const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
  for (float y : {0.45f, 0.55f, 0.35f, 0.65f, 0.25f})
    for (float x : {0.5f, 0.35f, 0.65f}) {
      eng::Vector2 p{w * x, h * y};
      if (!ui.Raycast(p)) {
        out = p;
        return true;
      }
    }
  return false;
}

bool ButtonCentre(eng::GameObject* root, const char* name, eng::Vector2& out) {
  if (!root) return false;
  eng::GameObject* button = FindShown(root->transform(), name);
  if (!button) return false;
  auto* rect = button->GetComponent<eng::RectTransform>();
  if (!rect) return false;
  eng::Vector3 c = rect->localToScreenMatrix().MultiplyPoint3x4(eng::Vector3{rect->rect().center().x, rect->rect().center().y, 0});
  out = {c.x, c.y};
  return Over(eng::World::Current().GetSystem<eng::UISystem>().Raycast(out), button);
}

}  // namespace content
