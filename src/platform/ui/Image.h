// A UI image: a sprite (or plain colour) in its rectangle, with rounded corners drawn by a
// distance function, and an optional fill (radial or linear) for meters and timers.
#pragma once

#include "platform/math/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Radial360 origins; Horizontal uses Left/Right (0/1), Vertical Bottom/Top (0/1).
  enum Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Draws only inside the (rounded) image of its parent, as a shine sweeping across a face
  // does. Meant for a direct child that is not turned against its parent.
  bool clipToParent = false;

  // Corner radii in canvas units: top-left, top-right, bottom-right, bottom-left. A radius
  // larger than half the short side rounds that side fully. The corner modifiers below,
  // when present on the object, override these.
  Vector4 cornerRadii;
  void SetCornerRadius(float r) { cornerRadii = {r, r, r, r}; }

 protected:
  void Populate(UIMeshBuilder& out, const Matrix4x4& toScreen, const Rect& rect, Vector2 offset, Color tint) override;

 private:
  Vector4 EffectiveRadii() const;
  // The parent image's rounded rectangle in this element's units, if clipToParent finds one.
  bool ParentClip(UIShape& shape);
};

// One radius for all four corners of the image on the same object.
class RoundedCorners : public Behaviour {
 public:
  float radius = 40.0f;
};

// A radius per corner of the image on the same object: x top-left, y top-right,
// z bottom-right, w bottom-left.
class FreeRoundedCorners : public Behaviour {
 public:
  Vector4 r{40, 40, 40, 40};
};

}  // namespace eng
