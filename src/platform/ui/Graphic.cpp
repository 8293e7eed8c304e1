// Drop shadows and the common emission path of graphics.
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

namespace eng {

// Looks the component up, or adds it, when the cached reference is empty, so calling this can
// change the object.
RectTransform* Graphic::rectTransform() {
  if (!rect_) {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    rect_ = rt ? rt : gameObject()->AddComponent<RectTransform>();
  }
  return rect_.get();
}

void Graphic::Emit(UIMeshBuilder& out, const Matrix4x4& toScreen, float alpha) {
  const Rect r = rectTransform()->rect();
  for (const auto& b : gameObject()->behaviours()) {
    auto* s = As<Shadow>(b.get());
    if (!s || !s->isActiveAndEnabled()) continue;
    Color c = s->effectColor;
    // Alphas multiply: effect 0.5, graphic 0.5 and groups 0.8 give 0.2. Without useGraphicAlpha
    // the shadow stays at 0.4 even if the graphic itself is transparent.
    if (s->useGraphicAlpha) c.a *= color.a;
    c.a *= alpha;
    if (c.a > 0) Populate(out, toScreen, r, s->effectDistance, c);
  }
  Color c = color;
  c.a *= alpha;
  if (c.a > 0) Populate(out, toScreen, r, {0, 0}, c);
}

}  // namespace eng
