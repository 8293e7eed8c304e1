// Canvas sizing and registration with the UI system.
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace eng {

float Canvas::effectiveScaleFactor() const {
  if (auto* s = gameObject()->GetComponent<CanvasScaler>(); s && s->isActiveAndEnabled())
    return s->ScaleFactorFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  return scaleFactor > 0 ? scaleFactor : 1.0f;
}

Vector2 Canvas::size() const {
  float s = effectiveScaleFactor();
  return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  World& w = gameObject()->world();
  w.GetSystem<UISystem>().Add(this);
  w.GetSystem<EventSystem>();  // pointer events need one, as soon as there is UI
}

void Canvas::OnDisable() {
  if (auto* ui = gameObject()->world().FindSystem<UISystem>()) ui->Remove(this);
}

}  // namespace eng
