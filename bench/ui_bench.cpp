// Cost of a UI frame without the GPU (layout and pointer ray-casts, as headless runs pay)
// and with it (building and drawing the canvas offscreen), and a drawn frame of the design
// kit's buttons: icons from distance fields, the gloss sweep clipped to the face, the glow,
// with every heap allocation counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ui_kit/UiBuild.h"
#include "ui_kit/IconSets.h"
#include "support/FrameLoop.h"
#include "ui_kit/Resources.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/ShapeField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace eng;

namespace {

// A menu's worth of UI: ten layered buttons with captions and shadows, a bar, a panel.
void BuildMenu() {
  // The whole menu is 52 objects: canvas, panel, and five for each button (the button itself,
  // three layers and a caption).
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<CanvasGroup>();
  for (int i = 0; i < 10; ++i) {
    GameObject* b = GameObject::Create("Button", &panel->transform());
    b->AddComponent<RectTransform>()->sizeDelta = {320, 100};
    // Buttons are 100 high and 110 apart, from y = -500 to 490, so they never overlap each other.
    b->transform().SetLocalPosition({0, -500.0f + i * 110.0f, 0});
    for (int layer = 0; layer < 3; ++layer) {
      GameObject* l = GameObject::Create("Layer", &b->transform());
      // Each layer is smaller than the one before: 320 x 100, 305 x 90, 290 x 80. That leaves a
      // border of 7.5 at the sides and 5 above and below, and the corner radius shrinks along with
      // it, from 37.5 to 27.5.
      l->AddComponent<RectTransform>()->sizeDelta = {320.0f - layer * 15.0f, 100.0f - layer * 10.0f};
      l->AddComponent<Image>()->SetCornerRadius(37.5f - layer * 5.0f);
    }
    GameObject* t = GameObject::Create("Caption", &b->transform());
    t->AddComponent<RectTransform>()->sizeDelta = {290, 90};
    auto* text = t->AddComponent<Text>();
    text->text = "CONTINUE";
    text->fontSize = 48;
    t->AddComponent<Shadow>();
  }
}

void BM_UILayoutAndRaycast(benchmark::State& state) {
  // No context is created in this benchmark, so the screen size is set by hand; the ray-cast point
  // below is its centre.
  Screen::SetSize(720, 1280);
  World world;
  BuildMenu();
  UISystem& ui = world.GetSystem<UISystem>();
  // One vector serves all iterations, so its storage can be reused instead of being allocated for
  // each ray-cast.
  std::vector<GameObject*> hits;
  for (auto _ : state) {
    ui.RaycastAll({360, 640}, hits);
    // Makes the result count as used, so the compiler can't drop the work that produced it.
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_UILayoutAndRaycast)->Unit(benchmark::kMicrosecond);

void BM_UIFrameOffscreen(benchmark::State& state) {
  std::string error;
  auto ctx = GLContext::Create(true, 720, 1280, "bench", &error);
  if (!ctx) {
    state.SkipWithError(("no offscreen context: " + error).c_str());
    return;
  }
  World world;
  GameObject::Create("Camera")->AddComponent<Camera>();
  BuildMenu();
  world.Step(1.0f / 60.0f);
  bench::MeasureFrames(state, [&] {
    world.Step(1.0f / 60.0f);
    glFinish();
  });
  state.counters["ui_draws"] = world.GetSystem<RenderSystem>().stats().uiDrawCalls;
}
// Fixed counts of frames drawn, timed by the wall clock: the work is mostly the renderer's threads.
BENCHMARK(BM_UIFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

// Baking one icon's distance field at load: a gear of eight teeth and a hole (the busiest
// drawing of the sets), 128 x 128.
void BM_BakeIconField(benchmark::State& state) {
  // The shape is described once, outside the timing; only Bake and the count over its result are
  // measured.
  ShapeField gear;
  gear.Disc({0, 0}, 27);
  // 0.785398 is an eighth of a turn in radians and matches the 45 degrees of the box's own
  // rotation, so each tooth is turned to point outwards: tooth 2 sits at (0, 30), turned by 90
  // degrees.
  for (int i = 0; i < 8; ++i) gear.Box({30.0f * std::cos(0.785398f * i), 30.0f * std::sin(0.785398f * i)}, {8, 7.5f}, 4, 45.0f * i);
  // The hole is cut after the body and teeth are drawn, as it has to be taken out of them.
  gear.Cut().Disc({0, 0}, 11);
  long long inside = 0;
  for (auto _ : state) {
    const SpritePtr sprite = gear.Bake(128);
    // Counts the bytes in the upper half of the range. This reads every baked value, so the bake
    // can't be optimised away, and the scan is part of the measured time.
    for (std::uint8_t v : sprite->texture->data()) inside += v >= 128;
  }
  // The sum runs over all iterations, and kAvgIterations divides it by their number: 10 bakes
  // adding up to 50,000 are shown as 5,000.
  state.counters["inside/bake"] = benchmark::Counter(static_cast<double>(inside), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BakeIconField)->Unit(benchmark::kMillisecond);

void BM_KitButtonsFrameOffscreen(benchmark::State& state) {
  std::string error;
  auto ctx = GLContext::Create(true, 720, 1280, "bench", &error);
  if (!ctx) {
    state.SkipWithError(("no offscreen context: " + error).c_str());
    return;
  }
  Screen::SetSize(720, 1280);
  World world;
  content::GiveIcons(*GameObject::Create("Resources")->AddComponent<::Resources>());
  {
    BuildScope scope;
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* canvas = content::UiCanvas("Canvas", CanvasType::Menu, 0);
    const UIIcon icons[] = {UIIcon::Ad, UIIcon::Restart, UIIcon::Back, UIIcon::Lock, UIIcon::Sound, UIIcon::Haptic};
    for (int i = 0; i < 6; ++i) {
      content::ButtonLook look{UIButtonSize::Large, UIColors::green, 130.0f, 54.0f, false};
      look = content::WithVfx(content::WithIcon(look, icons[i]), i % 2 ? UIVFX::glow : UIVFX::gloss);
      content::UiButton("Button", &canvas->transform(), {0, -450.0f + 170.0f * static_cast<float>(i)}, "CONTINUE", look, {});
    }
  }
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
  bench::MeasureFrames(state, [&] {
    world.Step(1.0f / 60.0f);
    glFinish();
  });
  state.counters["ui_draws"] = world.GetSystem<RenderSystem>().stats().uiDrawCalls;
}
BENCHMARK(BM_KitButtonsFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
