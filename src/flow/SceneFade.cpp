// The scene fade's canvas.
#include "flow/SceneFade.h"

#include "ui_kit/UiBuild.h"
#include "flow/Config.h"
#include "flow/Fade.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace content {

eng::Color FadeColor(Version edition) {
  // The deep colour of each edition's loading screen, so the boot fades in from its own
  // backdrop and the game scene from the same colour.
  switch (edition) {
    case Version::quillet: return Hsv(285, 40, 45);
    case Version::maro: return Hsv(215, 90, 30);
    case Version::zephra: return Hsv(230, 90, 14);
    case Version::vandor: break;
  }
  return Hsv(215, 85, 45);
}

Fade* BuildSceneFade() {
  eng::GameObject* canvas = UiCanvas("FadeCanvas", CanvasType::None, kFadeSortingOrder);
  eng::Image* image = UiTapGuard(&canvas->transform(), FadeColor(Config::DesignSettings::version));
  image->gameObject()->name = "Fade";
  return image->gameObject()->AddComponent<Fade>();
}

}  // namespace content
