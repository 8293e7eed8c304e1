// A frame of the real game scene mid-run, rendered offscreen at 720 x 1280: without the world
// around the track (no scenery, no clouds: the game before them) and with it (the level's
// scenery set and the cloud ring). Reports frame time, draw calls and instances.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/Autopilot.h"
#include "content/GameScene.h"
#include "flow/StartUp.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/Settings.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/GLContext.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Register() {
  static const bool done = [] {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    const auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-world";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Application::persistentDataPath = dir.string();
    eng::SceneManager::Register(content::kGameSceneIndex, "Game", [] {
      content::StartUpOnce(0);
      content::BuildGameScene();
    });
    return true;
  }();
  (void)done;
}

// The first argument says what of the world is there: 0 the bare track, 1 the scenery, 2 the
// clouds, 3 both. The second is the level.
void LevelFrameWithWorld(benchmark::State& state) {
  std::string error;
  auto ctx = eng::GLContext::Create(true, 720, 1280, "bench", &error);
  if (!ctx) {
    state.SkipWithError(("no offscreen context: " + error).c_str());
    return;
  }
  eng::Screen::SetSize(720, 1280);
  Register();
  const int savedEnvironment = Settings::environment, savedClouds = Settings::cloudCounts;
  const int savedSamples = eng::QualitySettings::antiAliasing;
  Settings::environment = state.range(0) & 1 ? 2 : 0;
  Settings::cloudCounts = state.range(0) & 2 ? 50 : 0;
  eng::RenderStats last;
  {
    eng::World world;
    SA::Hide::isGame = false;
    Values::currentLevel = static_cast<int>(state.range(1));
    world.LoadSceneNow(content::kGameSceneIndex);
    content::Autopilot pilot;
    // Into the run, the figure on its way and the camera behind it.
    for (int i = 0; i < 90; ++i) {
      // Four samples as before, over the quality the scene's boot component applies.
      if (i == 60) eng::QualitySettings::antiAliasing = 4;
      world.Step(kFrame);
      pilot.Step();
    }
    for (auto _ : state) {
      world.Step(kFrame);
      pilot.Step();
      glFinish();
    }
    last = world.GetSystem<eng::RenderSystem>().stats();
  }
  Settings::environment = savedEnvironment;
  Settings::cloudCounts = savedClouds;
  eng::QualitySettings::antiAliasing = savedSamples;
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["shadow_draws"] = last.shadowDrawCalls;
  state.counters["ui_draws"] = last.uiDrawCalls;
  state.counters["instances"] = last.instances;
  state.counters["visible"] = last.visibleRenderers;
  state.counters["culled"] = last.culledRenderers;
  state.counters["triangles"] = last.triangles;
}
// Levels 1, 4, 7 and 10: one of each scenery set.
BENCHMARK(LevelFrameWithWorld)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 3, 6, 9}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
