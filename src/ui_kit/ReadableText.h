// Keeps a text readable on the plate behind it: the text takes the light or the dark colour,
// whichever stands out more against the plate's colour as it is now (plates are recoloured
// by outcome and edition, and maro's are white).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace eng {
class Image;
}

class ReadableText : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> plate;
  eng::Color light = eng::Color::white();
  eng::Color dark = eng::Color::black();

  void LateUpdate() override;

  // The contrast ratio of two opaque colours (1 for equal ones, 21 for black on white).
  static float Contrast(eng::Color a, eng::Color b);
  // light or dark, whichever contrasts more with background.
  static eng::Color Choose(eng::Color background, eng::Color light, eng::Color dark);
};
