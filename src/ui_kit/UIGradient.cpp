// Sky presets and the gradient texture.
#include "ui_kit/UIGradient.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RawImage.h"

namespace {

eng::Color Degrees(float h, float s, float v) { return eng::Color::FromHSVDegrees(h, s, v); }

}  // namespace

void UIGradient::Start() { Refresh(); }

void UIGradient::OnDestroy() {
  if (uiGradient == this) uiGradient = nullptr;
}

void UIGradient::Refresh() {
  uiGradient = this;
  img = gameObject()->GetComponent<eng::RawImage>();
  if (sky) {
    switch (skyColor) {
      case SkyColor::blue: colorTop = Degrees(210, 87.5f, 100), colorMid = Degrees(195, 100, 100), colorBottom = Degrees(195, 37.5f, 100); break;
      case SkyColor::orange: colorTop = Degrees(25, 87.5f, 100), colorMid = Degrees(35, 75, 100), colorBottom = Degrees(50, 37.5f, 100); break;
      case SkyColor::green: colorTop = Degrees(160, 87.5f, 87.5f), colorMid = Degrees(75, 25, 90), colorBottom = Degrees(75, 37.5f, 100); break;
      case SkyColor::purple: colorTop = Degrees(300, 40, 100), colorMid = Degrees(300, 40, 100), colorBottom = Degrees(320, 37.5f, 100); break;
      case SkyColor::red: colorTop = Degrees(275, 80, 100), colorMid = Degrees(300, 50, 100), colorBottom = Degrees(15, 37.5f, 100); break;
      // These two presets keep the middle colour they find.
      case SkyColor::space: colorTop = Degrees(220, 100, 25), colorBottom = Degrees(205, 100, 25); break;
      case SkyColor::beach: colorTop = Degrees(320, 75, 100), colorBottom = Degrees(50, 75, 100); break;
    }
  }
  // The previous texture goes with its last reference.
  backgroundTexture = MakeTexture(colorTop, colorMid, colorBottom, qualitySize, drittel);
  if (img) img->texture = backgroundTexture;
}

eng::TexturePtr UIGradient::MakeTexture(eng::Color top, eng::Color mid, eng::Color bottom, int qualitySize, bool drittel) {
  // A zero or negative size from a scene would make an empty texture: one pixel per third
  // is the least that still shows the colours.
  const int q = std::max(1, qualitySize);
  const int height = drittel ? 3 * q : 5;
  auto tex = std::make_shared<eng::Texture>(1, height);
  tex->name = "sky gradient";
  tex->wrapMode = eng::TextureWrapMode::Clamp;
  // Always stretched over far more pixels than it has: magnified, so no mip levels to blend.
  tex->filterMode = eng::FilterMode::Bilinear;
  if (drittel) {
    for (int y = 0; y < 2 * q; ++y) tex->SetPixel(0, y, bottom);
    for (int i = 0; i < q; ++i) tex->SetPixel(0, 2 * q + i, eng::Color::Lerp(bottom, top, static_cast<float>(i) / static_cast<float>(q)));
  } else {
    tex->SetPixel(0, 0, bottom);
    tex->SetPixel(0, 1, eng::Color::Lerp(mid, bottom, 0.5f));
    tex->SetPixel(0, 2, mid);
    tex->SetPixel(0, 3, eng::Color::Lerp(top, mid, 0.5f));
    tex->SetPixel(0, 4, top);
  }
  tex->Apply();
  return tex;
}
