// Rectangles from anchors, and the matrices from an element to its canvas and the screen.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace eng {

// Turns anchors, pivot and size delta into a rectangle around the pivot, and chains element
// matrices up to the canvas and the screen. Sizes resolve through the parents: rect() asks the
// parent for its own rect, until a root canvas or an object without a RectTransform parent ends
// the recursion. No result is stored here, so a changed anchor or parent shows in the next call.
// The matrices rest on the same rectangles, and ScreenPointToLocal inverts the final one.
Vector2 RectTransform::anchoredPosition() const {
  Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 lp = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, lp.z});
}

// Looks at the immediate parent only: a plain Transform in between gives null even if a
// RectTransform sits further up, and anchors then resolve against a zero size.
const RectTransform* RectTransform::ParentRect() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* p = ParentRect();
  return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
  // A root canvas is as big as the screen in its own units.
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    Vector2 s = canvas->size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  return RectIn(ParentSize());
}

Rect RectTransform::RectIn(Vector2 ps) const {
  // The anchors take a share of the parent and sizeDelta is added to it. Anchors 0 to 1 in a
  // parent 200 wide with sizeDelta -20 give 180, and a pivot of 0.5 puts the left edge at -90.
  Vector2 s{(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Matrix4x4 RectTransform::ToParentIn(const Rect& pr) const {
  const Transform& t = *transform();
  // The pivot picks a point between the two anchors, and the local position is measured from
  // there. With both anchors at 0 and a parent rectangle from -100 to 100, a local x of 10 lands
  // at -90.
  Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  Vector3 offset{pr.x + a.x * pr.width, pr.y + a.y * pr.height, 0};
  return Matrix4x4::TRS(offset + t.localPosition(), t.localRotation(), t.localScale());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 ps = ParentSize();
  // The inverse of RectIn: a size of 150 with anchors stretched over a parent of 200 stores -50. A
  // later change of the parent's size changes the result again.
  if (axis == Axis::Horizontal) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * ps.x;
  else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * ps.y;
}

void RectTransform::SetSize(Vector2 s) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, s.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, s.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

Matrix4x4 RectTransform::localToParentMatrix() const {
  const RectTransform* p = ParentRect();
  return ToParentIn(p ? p->rect() : Rect{});
}

Matrix4x4 RectTransform::localToCanvasMatrix() const {
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return Matrix4x4::identity();
  Matrix4x4 m = localToParentMatrix();
  for (Transform* p = transform()->parent(); p; p = p->parent()) {
    GameObject* go = p->gameObject();
    if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    // Each ancestor multiplies on the left, so the innermost transform applies first.
    if (auto* rt = go->GetComponent<RectTransform>()) m = rt->localToParentMatrix() * m;
    else m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
  }
  return m;
}

Matrix4x4 RectTransform::localToScreenMatrix() const {
  Canvas* canvas = rootCanvas();
  // Without a canvas an element stands at the screen's centre, one unit a pixel.
  const Matrix4x4 toScreen = canvas ? canvas->canvasToScreen()
                                    : Matrix4x4::TRS({Screen::width * 0.5f, Screen::height * 0.5f, 0},
                                                     Quaternion::identity(), {1, 1, 1});
  return toScreen * localToCanvasMatrix();
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  // The element's plane seen straight on: solve the x/y part of its matrix.
  Matrix4x4 m = localToScreenMatrix();
  float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-9f) return false;
  float x = screen.x - m(0, 3), y = screen.y - m(1, 3);
  // With a scale of 2 and an offset of (100, 50), the screen point (120, 60) gives (10, 5).
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // No early exit: the last canvas found is the topmost one, and the element's own object counts
  // too.
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace eng
