// Image quads: plain, rounded and filled.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// The first enabled modifier in behaviour order wins; radii are not combined.
Vector4 Image::EffectiveRadii() const {
  for (const auto& b : gameObject()->behaviours()) {
    if (!b->isActiveAndEnabled()) continue;
    if (auto* u = As<RoundedCorners>(b.get())) return {u->radius, u->radius, u->radius, u->radius};
    if (auto* f = As<FreeRoundedCorners>(b.get())) return f->r;
  }
  return cornerRadii;
}

// Returns false with the shape untouched when there is no parent image, so the caller's own
// rectangle stays in force.
bool Image::ParentClip(UIShape& shape) {
  Transform* parent = transform()->parent();
  if (!parent) return false;
  auto* image = parent->gameObject()->GetComponent<Image>();
  auto* rect = parent->gameObject()->GetComponent<RectTransform>();
  if (!image || !rect) return false;
  const Matrix4x4 fromParent = rectTransform()->localToParentMatrix().inverse();
  const Rect pr = rect->rect();
  const Vector3 a = fromParent.MultiplyPoint3x4({pr.x, pr.y, 0});
  const Vector3 b = fromParent.MultiplyPoint3x4({pr.x + pr.width, pr.y + pr.height, 0});
  // A negative scale can swap the two corners; min and fabs keep the rectangle's size positive.
  shape.shapeRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  shape.radii = image->EffectiveRadii();
  return true;
}

void Image::Populate(UIMeshBuilder& out, const Matrix4x4& toScreen, const Rect& rect, Vector2 offset, Color tint) {
  Rect r = rect;
  Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  if (preserveAspect && sprite && sprite->texture) {
    // Measures the sprite's part of the texture in pixels: a uv of 0.5 by 1 on 256x128 is 128x128,
    // aspect 1.
    float aspect = (uv.width * static_cast<float>(sprite->texture->width())) /
                   std::max(1e-6f, uv.height * static_cast<float>(sprite->texture->height()));
    float w = r.width, h = r.height;
    // Aspect 1 in a 200x100 box: 2 > 1, so the width drops to 100 and the result is centred 50 in.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  // Moved after fitting, so a shadow copy has the same shape as the image.
  r.x += offset.x;
  r.y += offset.y;
  UIShape shape;
  shape.radii = EffectiveRadii();
  shape.shapeRect = r;
  // Replaces only the clipping shape; the quad keeps its own rectangle.
  if (clipToParent) ParentClip(shape);
  if (sprite && sprite->distanceField) shape.mode = 5;
  if (type == Type::Filled) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill adds no quad, for shadow copies as well.
    if (amount <= 0.0f) return;
    switch (fillMethod) {
      case FillMethod::Radial360: {
        static constexpr float kOriginAngle[4] = {-Mathf::PI * 0.5f, 0.0f, Mathf::PI * 0.5f, Mathf::PI};
        shape.mode = 2;
        shape.p1 = amount;
        // The clamp keeps the table lookup in range: origin 2 reads PI/2, and 7 is treated as 3.
        shape.p2 = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
        shape.p3 = fillClockwise ? 1.0f : 0.0f;
        break;
      }
      case FillMethod::Horizontal:
      case FillMethod::Vertical:
        shape.mode = fillMethod == FillMethod::Horizontal ? 3.0f : 4.0f;
        shape.p1 = amount;
        // Any origin other than 1 counts as 0.
        shape.p2 = fillOrigin == 1 ? 1.0f : 0.0f;
        break;
    }
  }
  out.Quad(toScreen, r, uv, tint, shape, sprite ? sprite->texture : nullptr);
}

}  // namespace eng
