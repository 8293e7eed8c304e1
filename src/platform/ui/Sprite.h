// A picture for UI images: a texture and the part of it to show.
#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

namespace eng {

struct Sprite {
  TexturePtr texture;
  Rect uv{0, 0, 1, 1};  // in texture units 0..1
  // The texture's first channel is a signed distance field (0.5 on the outline, more inside)
  // rather than colours: the image is drawn in its colour, cut crisply at the outline.
  bool distanceField = false;

  static std::shared_ptr<Sprite> Create(TexturePtr t, Rect uvRect = {0, 0, 1, 1}) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(t);
    s->uv = uvRect;
    return s;
  }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
