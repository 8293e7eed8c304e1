// The game scene as the player meets it, headless: building it (level, figure, every
// edition's screens), a frame of the menu, a frame of the run with the autopilot deciding,
// and a frame of an end panel popping in, and of the win panel standing; loading it again; and
// a frame of the run rendered offscreen. Every heap allocation is counted.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "content/Autopilot.h"
#include "content/GameScene.h"
#include "flow/StartUp.h"
#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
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

// A world that has loaded the game scene, its save folder fresh.
std::unique_ptr<eng::World> GameWorld() {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  static const bool registered = [] {
    const auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-game";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Application::persistentDataPath = dir.string();
    eng::Screen::SetSize(405, 720);
    eng::SceneManager::Register(content::kGameSceneIndex, "Game", [] {
      content::StartUpOnce(0);
      content::BuildGameScene();
    });
    return true;
  }();
  (void)registered;
  auto world = std::make_unique<eng::World>();
  SA::Hide::isGame = false;
  Values::currentLevel = 0;
  world->LoadSceneNow(content::kGameSceneIndex);
  return world;
}

void BuildTheGameScene(benchmark::State& state) {
  { auto warm = GameWorld(); warm->Step(kFrame); }
  long long allocated = 0;
  for (auto _ : state) {
    long long before = bench::HeapAllocations();
    auto world = GameWorld();
    world->Step(kFrame);  // the level builds before this first frame's updates
    allocated = bench::HeapAllocations() - before;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(BuildTheGameScene)->Unit(benchmark::kMillisecond)->Iterations(20);

// Retry or continue: the game scene loaded again in a running world, up to the end of the
// frame that builds the level. The first reload is left out: it is where whatever is kept
// across loads gets made.
void ReloadTheGameScene(benchmark::State& state) {
  auto world = GameWorld();
  for (int i = 0; i < 3; ++i) world->Step(kFrame);
  world->LoadSceneNow(content::kGameSceneIndex);
  world->Step(kFrame);
  long long allocated = 0, reloads = 0;
  for (auto _ : state) {
    const long long before = bench::HeapAllocations();
    world->LoadSceneNow(content::kGameSceneIndex);
    world->Step(kFrame);
    allocated += bench::HeapAllocations() - before;
    ++reloads;
  }
  state.counters["allocations"] = static_cast<double>(allocated) / static_cast<double>(reloads);
}
BENCHMARK(ReloadTheGameScene)->Unit(benchmark::kMillisecond)->Iterations(30);

void MenuFrame(benchmark::State& state) {
  auto world = GameWorld();
  for (int i = 0; i < 120; ++i) world->Step(kFrame);
  bench::MeasureFrames(state, [&] { world->Step(kFrame); });
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

// Frames of the first level under the autopilot; each iteration is one frame and the
// autopilot's look ahead. The level starts over whenever it ends.
void AutoplayFrame(benchmark::State& state) {
  auto world = GameWorld();
  content::Autopilot pilot;
  using Clock = std::chrono::steady_clock;
  Clock::duration game{}, look{};
  auto step = [&] {
    const Clock::time_point t0 = Clock::now();
    world->Step(kFrame);
    const Clock::time_point t1 = Clock::now();
    pilot.Step();
    look += Clock::now() - t1;
    game += t1 - t0;
    if (GameScript::scr && Values::levelCompleted.has_value()) {
      Values::currentLevel = 0;
    }
  };
  for (int i = 0; i < 120; ++i) step();
  game = look = {};
  const long long frames = bench::MeasureFrames(state, [&] { step(); });
  const auto perFrame = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(frames);
  };
  // The game's own frame and the autopilot's look and decision after it, each per frame.
  state.counters["game_us"] = perFrame(game);
  state.counters["pilot_us"] = perFrame(look);
}
BENCHMARK(AutoplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Frames of the first level under the autopilot, rendered offscreen at the phone size the
// game opens with (405 x 720) and finished on the GPU each frame. The argument is the
// multisampling; LP_NUM_THREADS=1 in the environment keeps Mesa's software renderer on one
// thread. Mid-run: the figure has left the menu and is building. Timed by the wall clock: the
// frame's work is mostly the renderer's threads, and the main thread's CPU time is a small
// part of it (picking the iterations by it made each run take half a minute). Always the same
// four seconds of play, so two builds compare over the same frames.
void GameFrameOffscreen(benchmark::State& state) {
  std::string error;
  auto ctx = eng::GLContext::Create(true, 405, 720, "bench", &error);
  if (!ctx) {
    state.SkipWithError(("no offscreen context: " + error).c_str());
    return;
  }
  const int savedSamples = eng::QualitySettings::antiAliasing;
  {
    auto world = GameWorld();
    content::Autopilot pilot;
    for (int i = 0; i < 240; ++i) {
      // The scene's boot component applies the device's quality in its first frames; the
      // samples asked for go over it once it has.
      if (i == 120) eng::QualitySettings::antiAliasing = static_cast<int>(state.range(0));
      world->Step(kFrame);
      pilot.Step();
    }
    glFinish();
    for (auto _ : state) {
      world->Step(kFrame);
      pilot.Step();
      glFinish();  // the software renderer's work, not just its queue
    }
    const eng::RenderStats& stats = world->GetSystem<eng::RenderSystem>().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["instances"] = stats.instances;
  }
  eng::QualitySettings::antiAliasing = savedSamples;
  eng::Screen::SetSize(405, 720);
}
BENCHMARK(GameFrameOffscreen)->Arg(4)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();

// The lose panel of the chosen edition popping in and standing, over the dimmed world.
void EndPanelFrame(benchmark::State& state) {
  auto world = GameWorld();
  world->Step(kFrame);
  SA::StartGame();
  SA::End(false, 0.0f);
  for (int i = 0; i < 60; ++i) world->Step(kFrame);
  bench::MeasureFrames(state, [&] { world->Step(kFrame); });
}
BENCHMARK(EndPanelFrame)->Unit(benchmark::kMicrosecond);

// The win panel standing with its gloss sweeping, its praise and its popped-in groups, over a
// row of stage points, two of them lit: the design kit's moving parts in a steady frame.
void WinPanelFrame(benchmark::State& state) {
  auto world = GameWorld();
  world->Step(kFrame);
  SA::StartGame();
  SA::Stages(5);
  SA::ActivateNextStage();
  SA::ActivateNextStage();
  SA::End(true, 0.0f);
  for (int i = 0; i < 120; ++i) world->Step(kFrame);
  bench::MeasureFrames(state, [&] { world->Step(kFrame); });
}
BENCHMARK(WinPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
