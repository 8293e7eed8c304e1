// A UI image straight from a texture (the sky backdrop's gradient, render results).
#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};

 protected:
  void Populate(UIMeshBuilder& out, const Matrix4x4& toScreen, const Rect& rect, Vector2 offset, Color tint) override {
    Rect r{rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
    UIShape shape;
    shape.shapeRect = r;
    out.Quad(toScreen, r, uvRect, tint, shape, texture);
  }
};

}  // namespace eng
