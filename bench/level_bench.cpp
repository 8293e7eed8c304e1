// Level costs: building the longest level (the whole start-up order), and an idle frame of a
// built level, with every heap allocation counted.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "support/FrameLoop.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "content/LevelObjects.h"
#include "content/LevelValues.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/spline/SplineFollower.h"

namespace {

// The shipped layout with the longest path: the most objects and the most corner work.
int LongestLayout() {
  static const int longest = [] {
    int best = 0;
    float bestLength = 0;
    for (int n = 0; n < content::kLayoutCount; ++n) {
      float length = 0;
      for (int i = 0; i < 2; ++i) {
        const std::string file =
            std::string(QUORVEL_ASSET_DIR) + "/levels/" + std::to_string(n) + "_" + std::to_string(i) + ".json";
        LevelLayout layout;
        std::string error;
        if (std::filesystem::exists(file) && LevelLoader::ReadFile(file, layout, error)) length += layout.distance;
      }
      if (length > bestLength) {
        bestLength = length;
        best = n;
      }
    }
    return best;
  }();
  return longest;
}

// A world with the level's objects, as the game scene has them; Step runs the build.
std::unique_ptr<eng::World> LevelWorld(int counter) {
  auto world = std::make_unique<eng::World>();
  Values::currentLevel = counter;
  content::InstallLevelResources();
  content::LevelRefs refs;
  refs.follower = content::CreateRunner();
  content::CreateLevel(refs);
  return world;
}

// The nine start-up steps of the longest level, with its layout files already read (as on
// every load after the first in a run), and with the files read afresh.
void BuildLongestLevel(benchmark::State& state) {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  const bool fromFiles = state.range(0) != 0;
  const int counter = LongestLayout();
  { auto warm = LevelWorld(counter); warm->Step(1.0f / 60.0f); }
  long long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (fromFiles) eng::Resources::ClearCache();
    auto world = LevelWorld(counter);
    state.ResumeTiming();
    long long before = bench::HeapAllocations();
    world->Step(1.0f / 60.0f);  // GameManager's Start: the whole build, then the first frame
    allocated = bench::HeapAllocations() - before;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["layout"] = counter;
  state.counters["allocations"] = static_cast<double>(allocated);
  state.SetLabel(fromFiles ? "files read" : "files cached");
}
BENCHMARK(BuildLongestLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

// A frame of a built level with nothing moving (the run has not started): props turn and
// sparkle, the level waits. No heap allocation is expected once everything has started.
void IdleFrameOfABuiltLevel(benchmark::State& state) {
  eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
  auto world = LevelWorld(LongestLayout());
  for (int i = 0; i < 240; ++i) world->Step(1.0f / 60.0f);  // every Start done, sparkles at their full count
  bench::MeasureFrames(state, [&] { world->Step(1.0f / 60.0f); });
}
BENCHMARK(IdleFrameOfABuiltLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
