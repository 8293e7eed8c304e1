// Canvas sizing and registration with the UI system.
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace eng {

Rect Canvas::screenArea() const {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  // A camera canvas is a backdrop of the whole view; an inset never takes more than half.
  const bool clear = keepsClearOfInsets && renderMode == RenderMode::ScreenSpaceOverlay;
  const float inset = clear ? std::clamp(static_cast<float>(Screen::bottomInset), 0.0f, h * 0.5f) : 0.0f;
  return {0.0f, inset, w, h - inset};
}

Matrix4x4 Canvas::canvasToScreen() const {
  const Rect area = screenArea();
  const float s = effectiveScaleFactor();
  return Matrix4x4::TRS({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0}, Quaternion::identity(), {s, s, s});
}

float Canvas::effectiveScaleFactor() const {
  if (auto* s = gameObject()->GetComponent<CanvasScaler>(); s && s->isActiveAndEnabled()) {
    const Rect area = screenArea();
    return s->ScaleFactorFor(area.width, area.height);
  }
  return scaleFactor > 0 ? scaleFactor : 1.0f;
}

Vector2 Canvas::size() const {
  const Rect area = screenArea();
  const float s = effectiveScaleFactor();
  return {area.width / s, area.height / s};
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
