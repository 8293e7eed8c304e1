// Choosing the text colour by contrast.
#include "ui_kit/ReadableText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Relative luminance of an sRGB colour.
float Luminance(eng::Color c) {
  // Undoes the sRGB curve, a straight line near black and a power above it, because the weights
  // below apply to linear light.
  auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

float ReadableText::Contrast(eng::Color a, eng::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter, and 0.05 keeps
  // the divisor above zero for black.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

eng::Color ReadableText::Choose(eng::Color background, eng::Color lightColor, eng::Color darkColor) {
  // A tie goes to the light colour.
  return Contrast(background, lightColor) >= Contrast(background, darkColor) ? lightColor : darkColor;
}

void ReadableText::LateUpdate() {
  auto* text = gameObject()->GetComponent<eng::Text>();
  if (!text || !plate) return;
  const eng::Color ink = Choose(plate->color, light, dark);
  // Only the hue changes; the text keeps its own alpha, so a fade is not undone.
  text->color = {ink.r, ink.g, ink.b, text->color.a};
}
