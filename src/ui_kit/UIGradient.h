// The sky backdrop: a tiny vertical gradient texture stretched over a raw image, its colours
// from a sky preset (the scenery picks one per level) or set by hand.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace eng {
class RawImage;
}

class UIGradient : public eng::Behaviour {
 public:
  enum class SkyColor { blue, orange, green, purple, red, space, beach };

  // The backdrop refreshed last.
  static inline UIGradient* uiGradient = nullptr;

  eng::RawImage* img = nullptr;
  eng::TexturePtr backgroundTexture;
  eng::Color colorTop = eng::Color::white();
  eng::Color colorMid = eng::Color::white();
  eng::Color colorBottom = eng::Color::white();
  // Pixels per third of the three-thirds gradient.
  int qualitySize = 5;
  // Three thirds (plain lower two, a fade in the top one) or five pixels through the middle.
  bool drittel = true;
  bool sky = true;
  SkyColor skyColor = SkyColor::blue;

  void Start() override;
  void OnDestroy() override;
  void Refresh();

  // Builds the texture for the given colours (rows from the bottom up).
  static eng::TexturePtr MakeTexture(eng::Color top, eng::Color mid, eng::Color bottom, int qualitySize, bool drittel);
};
