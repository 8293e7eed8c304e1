// Cost of a UI frame without the GPU (layout and pointer ray-casts, as headless runs pay)
// and with it (building and drawing the canvas offscreen).
#include <benchmark/benchmark.h>

#include <memory>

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
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace eng;

namespace {

// A menu's worth of UI: ten layered buttons with captions and shadows, a bar, a panel.
void BuildMenu() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<CanvasGroup>();
  for (int i = 0; i < 10; ++i) {
    GameObject* b = GameObject::Create("Button", &panel->transform());
    b->AddComponent<RectTransform>()->sizeDelta = {320, 100};
    b->transform().SetLocalPosition({0, -500.0f + i * 110.0f, 0});
    for (int layer = 0; layer < 3; ++layer) {
      GameObject* l = GameObject::Create("Layer", &b->transform());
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
  Screen::SetSize(720, 1280);
  World world;
  BuildMenu();
  UISystem& ui = world.GetSystem<UISystem>();
  std::vector<GameObject*> hits;
  for (auto _ : state) {
    ui.RaycastAll({360, 640}, hits);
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
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    glFinish();
  }
  state.counters["ui_draws"] = world.GetSystem<RenderSystem>().stats().uiDrawCalls;
}
BENCHMARK(BM_UIFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
