// The rectangle of a UI element: anchors in its parent's rectangle, a pivot, a size.
//
// The element's Transform keeps its rotation and scale, and its local position is the
// anchored position: the pivot's offset from the anchor point in the parent's rectangle
// (with centred anchors, the offset from the parent's centre). So game code that moves UI
// objects by their local position moves them exactly as it reads.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Matrix4x4.h"
#include "platform/ui/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Behaviour {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // The rectangle in the element's own space, the pivot at the origin.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets the size along one axis, whatever the anchors stretch.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vector2 size);
  // Anchors to the parent's corners with no inset: the element fills its parent.
  void Stretch();
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // Element space to the parent's element space.
  Matrix4x4 localToParentMatrix() const;
  // The same two, given the parent's rectangle (the UI system walks trees with it).
  Rect RectIn(Vector2 parentSize) const;
  Matrix4x4 ToParentIn(const Rect& parentRect) const;
  // Element space to canvas units (the root canvas's space, centred on the screen).
  Matrix4x4 localToCanvasMatrix() const;
  // Element space to screen pixels from the bottom left.
  Matrix4x4 localToScreenMatrix() const;
  // A screen point on the element's plane, in its own space; false if it is edge-on.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

  // The root canvas above this element, or null.
  Canvas* rootCanvas() const;

 private:
  Vector2 ParentSize() const;
  const RectTransform* ParentRect() const;
};

}  // namespace eng
