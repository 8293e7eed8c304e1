// Shows a set of icon pictures side by side, for checking a design edition's icons together.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"
#include "platform/ui/Sprite.h"

class IconPreview : public eng::Behaviour {
 public:
  std::vector<eng::SpritePtr> icons;
  // The last icon object made.
  eng::GameObject* icon = nullptr;
  // How the icons are laid out under this object: rows of columns cells, from the top left.
  eng::Vector2 cellSize{110, 110};
  int columns = 5;

  // Makes "icon0", "icon1"... one image per picture, in order.
  void Awake() override;
};
