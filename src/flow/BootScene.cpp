// Putting the boot scene together: the loading screens first, the fade over them.
#include "content/boot/BootScene.h"

#include <string>

#include "content/EditionLooks.h"
#include "content/UiBuild.h"
#include "content/boot/ConsentDialog.h"
#include "content/boot/SceneFade.h"
#include "flow/Config.h"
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
  Color brick;        // the little staircase over the title
};

LoadingLook LoadingLookOf(Version edition) {
  const EditionLook& look = LookOf(edition);
  switch (edition) {
    case Version::quillet:
      return {Hsv(285, 40, 62), Hsv(20, 22, 100), Color::white(), look.dim, look.gem, Hsv(28, 55, 100)};
    case Version::maro:
      return {Hsv(220, 4, 100), Hsv(223, 12, 88), look.ink, Hsv(223, 12, 80), look.gem, Hsv(24, 85, 95)};
    case Version::zephra:
      return {Hsv(230, 90, 14), Hsv(215, 92, 38), Color::white(), look.cardEdge, look.gem, Hsv(26, 80, 100)};
    case Version::vandor: break;
  }
  return {Hsv(215, 85, 55), Hsv(195, 45, 100), Color::white(), look.dim, look.gem, Hsv(26, 80, 100)};
}

// A staircase of bricks, one column more each step to the right: the game in one glance.
void Staircase(Transform* parent, eng::Vector2 at, Color brick) {
  const Color lip = Color::Lerp(brick, Color::black(), 0.25f);
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row <= column; ++row) {
      const eng::Vector2 p{at.x + (static_cast<float>(column) - 1.0f) * 92.0f, at.y + static_cast<float>(row) * 52.0f};
      UiImage("Lip", parent, {p.x, p.y - 8}, {84, 44}, lip, 10);
      UiImage("Brick", parent, p, {84, 44}, brick, 10);
    }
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

  Staircase(&screen->transform(), {0, 230}, look.brick);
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
