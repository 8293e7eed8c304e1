// The runner's frame: a running level with a 40-step staircase and 100 carried bricks, timed
// per frame, with every heap allocation counted.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/FrameLoop.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "content/LevelObjects.h"
#include "content/LevelTemplates.h"
#include "content/PlayerTemplate.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "level/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "player/PlayerScript.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCarried = 100;
constexpr int kSteps = 40;

// A long flat level, so the run never reaches its end while it is measured: ground in lengths
// of 100, as long as the shipped layouts' longest.
void WriteLongLevel(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "0_0.json") << R"({"version": 1, "distance": 3000, "height": 0, "objects": [
      {"kind": "ground", "position": [0, -4.5, 49.75], "size": [3, 10, 100.5], "count": 30, "step": [0, 0, 100]}]})";
}

// The level and the player's objects as the game scene has them, the run started.
struct Run {
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  GameManager* gm = nullptr;
  PlayerScript* player = nullptr;

  Run() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorvel_player_bench";
    static const bool installed = [] {
      WriteLongLevel(folder);
      LevelLoader::Install(folder.string());
      content::RegisterLayoutBuilders();
      return true;
    }();
    (void)installed;
    Values::currentLevel = 0;
    content::PlayerObjects objects = content::CreatePlayer();
    player = objects.player;
    content::LevelRefs refs;
    refs.follower = objects.follower;
    refs.player = objects.player;
    refs.backPack = objects.backPack;
    refs.hand = objects.hand;
    gm = content::CreateLevel(refs);
    world->Step(kFrame);
    SA::IsGame(true);
    gm->StartGame();
    for (int i = 0; i < 30; ++i) world->Step(kFrame);
  }
  void TopUp() {
    if (GameManager::brickCount < kCarried) gm->RefreshBricks(kCarried - GameManager::brickCount);
  }
};

// One measured frame, kept out of line so a profiler can count just these (valgrind
// --tool=callgrind --toggle-collect='*MeasuredFrame*': instructions per frame, whatever the
// machine's load).
[[gnu::noinline]] void MeasuredFrame(eng::World& world) { world.Step(kFrame); }

// The figure runs along a flat stretch carrying N bricks on its back, the pop-ins settled: the
// frame should cost the same whatever N is, as the stack moves as one piece.
void RunningWithCarried(benchmark::State& state) {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  Run run;
  const int carried = static_cast<int>(state.range(0));
  run.gm->RefreshBricks(carried - GameManager::brickCount);
  for (int i = 0; i < 120; ++i) run.world->Step(kFrame);
  bench::MeasureFrames(state, [&] { MeasuredFrame(*run.world); });
  state.counters["carried"] = GameManager::brickCount;
}
BENCHMARK(RunningWithCarried)->Arg(0)->Arg(10)->Arg(100)->Arg(300)->Arg(590)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The figure runs on with a 40-step staircase standing behind it (released steps staying where
// they were) and 100 bricks on its back.
void RunningPastAStaircase(benchmark::State& state) {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  Settings::stairFall = false;
  Run run;
  run.gm->RefreshBricks(kCarried + kSteps);
  eng::Input::PointerDown({200, 300});
  while (run.player->standingSteps() < kSteps - 1) run.world->Step(kFrame);
  eng::Input::PointerUp({200, 300});
  for (int i = 0; i < 240; ++i) run.world->Step(kFrame);  // down, landed, running on
  run.TopUp();
  bench::MeasureFrames(state, [&] { run.world->Step(kFrame); });
  state.counters["carried"] = GameManager::brickCount;
  Settings::stairFall = true;
}
BENCHMARK(RunningPastAStaircase)->Unit(benchmark::kMicrosecond);

// The figure climbs: a step every sixth frame, the stack laid out again for every brick spent,
// and every 40 steps the staircase is let go (it falls and shrinks away) and a new one begun.
// The carried stack is kept at 100 between frames, outside the timing. Measured once the stair
// pool has been round once, as in a long level.
void ClimbingAStaircase(benchmark::State& state) {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  Run run;
  run.TopUp();
  bool held = false;
  auto drive = [&] {
    if (!held) {
      eng::Input::PointerDown({200, 300});
      held = true;
    } else if (run.player->standingSteps() >= kSteps) {
      eng::Input::PointerUp({200, 300});
      held = false;
    }
  };
  // Once round the whole stair pool first: each step wakes (and its body joins the physics
  // world) the first time it is used, and every list and queue grows to what a cycle needs.
  int placed = 0, last = run.gm->currentStair();
  while (placed < run.gm->stairAmount + 2 * kSteps) {
    drive();
    run.world->Step(kFrame);
    run.TopUp();
    if (run.gm->currentStair() != last) ++placed;
    last = run.gm->currentStair();
  }
  long long frames = 0, allocated = 0;
  for (auto _ : state) {
    drive();
    const long long before = bench::HeapAllocations();
    run.world->Step(kFrame);
      allocated += bench::HeapAllocations() - before;
    ++frames;
    state.PauseTiming();
    run.TopUp();
    state.ResumeTiming();
  }
  state.counters["allocations/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["steps"] = run.player->standingSteps();
}
BENCHMARK(ClimbingAStaircase)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
