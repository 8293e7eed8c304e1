// The base of everything a canvas draws: a colour, a ray-cast switch, and the quads it adds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/UIMesh.h"

namespace eng {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Whether the pointer can hit this graphic.
  bool raycastTarget = true;

  RectTransform* rectTransform();

  // Adds this graphic's quads: its drop shadows first, then itself. alpha is the product
  // of the canvas groups above it.
  void Emit(UIMeshBuilder& out, const Matrix4x4& toScreen, float alpha);

 protected:
  // One copy of the graphic, moved by offset (element units) and coloured tint.
  virtual void Populate(UIMeshBuilder& out, const Matrix4x4& toScreen, const Rect& rect, Vector2 offset, Color tint) = 0;

 private:
  Ref<RectTransform> rect_;
};

}  // namespace eng
