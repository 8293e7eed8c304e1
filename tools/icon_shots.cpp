// A sheet of the three icon sets for looking at: each set's ten icons on the button plates
// of its edition, small (as on a phone) and large (as on a tablet), rendered offscreen.
//
//   icon_shots --out build/shots
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "ui_kit/UiBuild.h"
#include "ui_kit/IconSets.h"
#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/Resources.h"

using namespace eng;

namespace {

// Draws one sheet in a single world and a single frame: for each edition, a row of small plates
// with icons and a row of large ones. The edition reaches the colours and pictures through the
// global Config::DesignSettings::version, which Row sets and main puts back at the end. The canvas
// reference equals the framebuffer size, so the sizes given to Row are pixels.
constexpr int kW = 720, kH = 1000;

void Row(Transform* canvas, Version edition, float y, float size) {
  const UIIcon order[] = {UIIcon::Ad, UIIcon::Shop, UIIcon::Lock, UIIcon::Settings, UIIcon::Haptic,
                          UIIcon::Sound, UIIcon::Back, UIIcon::Restart, UIIcon::Alert, UIIcon::x};
  // Neither GetColors nor GetIcon is told the edition, so the global has to be set before both; it
  // stays set when Row returns.
  Config::DesignSettings::version = edition;
  const Resources::ColorSet colors = Resources::GetColors(UIColors::blue);
  const float step = 680.0f / 10.0f;
  for (int i = 0; i < 10; ++i) {
    // Centres of ten equal cells of 68 across a width of 680: the first icon is at -306, the last
    // at 306. A plate of 62 leaves a gap of 6 to the next, so a larger one soon overlaps.
    const float x = -340.0f + step * (static_cast<float>(i) + 0.5f);
    content::UiImage("Plate", canvas, {x, y}, {size, size}, colors[Resources::front], size * 0.25f);
    Image* icon = content::UiImage("Icon", canvas, {x, y}, {size * 0.8f, size * 0.8f}, Color::white(), 0);
    icon->sprite = Resources::scr->GetIcon(order[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the icon sets offscreen."};
  std::string out = "build/shots";
  cli.add_option("--out", out, "Folder for the PNG file (it must exist)");
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  auto context = GLContext::Create(true, kW, kH, "icons", &error);
  if (!context) {
    std::fprintf(stderr, "no offscreen OpenGL ES context: %s\n", error.c_str());
    return 1;
  }
  context->MakeCurrent();
  World world;
  // Registered before the sheet is built, which asks it for the pictures.
  auto* resources = GameObject::Create("Resources")->AddComponent<Resources>();
  // Row takes its sprites through Resources::scr, so the icons must be handed over before the
  // first row is built.
  content::GiveIcons(*resources);
  {
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::FromHSVDegrees(220, 10, 96);
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<eng::Canvas>();
    go->AddComponent<CanvasScaler>()->referenceResolution = {720, 1000};
    Transform* canvas = &go->transform();
    // The small rows land at 420, 140 and -140, each with its large row 90 below, at 330, 50 and
    // -230.
    float y = 420;
    for (Version v : {Version::vandor, Version::quillet, Version::maro}) {
      Row(canvas, v, y, 44);
      Row(canvas, v, y - 90, 62);
      y -= 280;
    }
    // The last Row left maro selected. Every icon already has its sprite by now, so switching back
    // does not change the sheet's pictures.
    Config::DesignSettings::version = Version::vandor;
  }
  world.Step(1.0f / 60.0f);
  int w = 0, h = 0;
  auto rgba = ScreenCapture::ReadPixels(w, h);
  const std::string path = out + "/icons.png";
  ScreenCapture::WritePNG(path, w, h, rgba);
  std::printf("%s\n", path.c_str());
  return 0;
}
