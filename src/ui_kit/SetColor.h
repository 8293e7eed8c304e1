// Colours groups of images from a colour name: each group takes its layer of the colour set.
#pragma once

#include <vector>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "ui_kit/Resources.h"

namespace eng {
class Image;
}

class SetColor : public eng::Behaviour {
 public:
  UIColors color = UIColors::blue;
  // Held weakly: an image destroyed while the component lives reads null and is skipped.
  using Group = std::vector<eng::Ref<eng::Image>>;
  Group background, back, front, icon, gloss;
  Resources::ColorSet colors{};

  void Awake() override;
  void SetColors();
  // Applies another colour name once, leaving color as it is.
  void SetColors(UIColors other);
};
