// Putting the boot scene together: the loading screens first, the fade over them.
#include "flow/BootScene.h"

#include <string>

#include "ui_kit/EditionLooks.h"
#include "ui_kit/UiBuild.h"
#include "flow/ConsentDialog.h"
#include "flow/SceneFade.h"
#include "flow/Config.h"
#include "flow/GameHooks.h"
#include "flow/Initialize.h"
#include "flow/LoadBar.h"
#include "flow/LoadScript.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui_kit/Resources.h"
#include "ui_kit/UIGradient.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;

// What one edition's loading screen is painted with.
struct LoadingLook {
  Color top, bottom;  // the backdrop's gradient
  Color title;
  Color track, fill;  // the bar
};

LoadingLook LoadingLookOf(Version edition) {
  const EditionLook& look = LookOf(edition);
  switch (edition) {
    case Version::quillet:
      return {Hsv(285, 40, 62), Hsv(20, 22, 100), Color::white(), look.dim, look.gem};
    case Version::maro:
      return {Hsv(220, 4, 100), Hsv(223, 12, 88), look.ink, Hsv(223, 12, 80), look.gem};
    case Version::zephra:
      return {Hsv(230, 90, 14), Hsv(215, 92, 38), Color::white(), look.cardEdge, look.gem};
    case Version::vandor: break;
  }
  return {Hsv(215, 85, 55), Hsv(195, 45, 100), Color::white(), look.dim, look.gem};
}

GameObject* BuildLoadingScreen(Transform* parent, Version edition) {
  const LoadingLook look = LoadingLookOf(edition);
  GameObject* screen = UiFill(std::string("Loading_") + EditionName(edition), parent);

  GameObject* backdrop = UiFill("Backdrop", &screen->transform());
  backdrop->AddComponent<eng::RawImage>()->raycastTarget = false;
  auto* gradient = backdrop->AddComponent<UIGradient>();
  gradient->sky = false;
  gradient->drittel = false;
  gradient->colorTop = look.top;
  gradient->colorMid = Color::Lerp(look.top, look.bottom, 0.5f);
  gradient->colorBottom = look.bottom;

  if (GameHooks::loadingEmblem) GameHooks::loadingEmblem(&screen->transform(), edition);
  UiTitle(&screen->transform(), {0, 90}, 150, LookOf(edition).font, look.title, Config::DesignSettings::Colors::shadowColor);

  UiFillBar("LoadBar", &screen->transform(), {0, -430}, {460, 44}, look.track, look.fill, 8)->gameObject()->AddComponent<LoadBar>();
  UiLabel("Loading", &screen->transform(), {0, -372}, {460, 50}, "LOADING", 36, look.title.WithAlpha(0.85f));
  UiVersion(&screen->transform(), look.title.WithAlpha(0.7f));
  return screen;
}

}  // namespace

void BuildBootScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>()->backgroundColor = FadeColor(Config::DesignSettings::version);

  GameObject::Create("Resources")->AddComponent<Resources>();
  GameObject::Create("Initialize")->AddComponent<Initialize>();
  InstallConsentDialog();

  // The fade first: its per-frame step runs before the loader's, so the loader sees the end
  // of the fade-in in the same frame and the fade-out follows at once.
  BuildSceneFade();
  GameObject* canvas = UiCanvas("LoadingCanvas", CanvasType::None, 0);
  auto* loader = canvas->AddComponent<LoadScript>();
  loader->vandor = BuildLoadingScreen(&canvas->transform(), Version::vandor);
  loader->quillet = BuildLoadingScreen(&canvas->transform(), Version::quillet);
  loader->maro = BuildLoadingScreen(&canvas->transform(), Version::maro);
  loader->zephra = BuildLoadingScreen(&canvas->transform(), Version::zephra);
}

}  // namespace content
