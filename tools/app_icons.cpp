// The page's app icons, drawn from the game's own pieces: the stick figure on top of an orange
// staircase over the violet track, against the sky, rendered offscreen and kept square with
// the figure well inside the middle, so a phone's round or rounded mask never cuts it.
//
//   app_icons --out src/platform/app/web     icon-192.png and icon-512.png
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "content/StickmanRig.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

using namespace eng;

namespace {

// Drawn at three times the large icon and shrunk by whole pixel blocks: smooth edges at
// every size without relying on the context's multisampling.
constexpr int kDrawn = 1536;

Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

void Shape(MeshPtr mesh, MaterialPtr m, Vector3 pos, Vector3 scale) {
  GameObject* go = GameObject::Create("Shape");
  go->transform().SetPosition(pos);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  go->AddComponent<MeshRenderer>(std::move(m));
}

void Scene() {
  RenderSettings::Reset();
  RenderSettings::ambientLight = Color{0.6f, 0.62f, 0.74f};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -40, 0});
  auto* light = sun->AddComponent<Light>();
  light->color = Color{1.0f, 0.96f, 0.88f};
  light->intensity = 0.65f;
  light->shadowStrength = 0.5f;
  Shape(Primitives::Cube(), MakeMaterial("Toon", Hsv(265, 55, 95)), {0, -0.25f, 0}, {3.2f, 0.5f, 30});
  // The staircase the figure built: each step a brick slab a little higher than the last.
  auto brick = MakeMaterial("Toon", Hsv(28, 85, 100));
  for (int i = 0; i < 5; ++i)
    Shape(Primitives::Cube(), brick, {0, 0.15f + 0.3f * float(i), -2.0f + 0.5f * float(i)}, {1.3f, 0.3f, 0.5f});
  GameObject* figure = Instantiate(content::StickmanTemplate({}), Vector3{0, 1.5f, 0.05f}, Quaternion::Euler(0, 35, 0));
  figure->GetComponent<StickmanScript>()->PlayRun();
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->transform().SetPosition({2.6f, 3.6f, 4.2f});
  eye->transform().LookAt({0, 1.6f, -0.6f});
  auto* cam = eye->AddComponent<Camera>();
  cam->fieldOfView = 42.0f;
  cam->backgroundColor = Hsv(200, 45, 100);
}

// Averages blocks of `factor` x `factor` pixels into one.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int size, int factor) {
  const int out = size / factor;
  std::vector<std::uint8_t> small(static_cast<std::size_t>(out) * out * 4);
  for (int y = 0; y < out; ++y)
    for (int x = 0; x < out; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += rgba[static_cast<std::size_t>(((y * factor + dy) * size + x * factor + dx) * 4 + c)];
        small[static_cast<std::size_t>((y * out + x) * 4 + c)] = static_cast<std::uint8_t>(sum / (factor * factor));
      }
  return small;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the page's app icons offscreen."};
  std::string out = "build/shots";
  cli.add_option("--out", out, "Folder for the PNG files (it must exist)");
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  auto context = GLContext::Create(true, kDrawn, kDrawn, "icons", &error);
  if (!context) {
    std::fprintf(stderr, "no offscreen OpenGL ES context: %s\n", error.c_str());
    return 1;
  }
  context->MakeCurrent();
  World world;
  {
    BuildScope scope;
    Scene();
  }
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
  int w = 0, h = 0;
  const std::vector<std::uint8_t> drawn = ScreenCapture::ReadPixels(w, h);
  for (int size : {512, 192}) {
    const std::string path = out + "/icon-" + std::to_string(size) + ".png";
    if (!ScreenCapture::WritePNG(path, size, size, Shrink(drawn, w, w / size))) return 1;
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
