// Level costs: building the longest level (the whole start-up order), and an idle frame of a
// built level, with every heap allocation counted.
#include <benchmark/benchmark.h>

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

// ---- counting every allocation of this program ---------------------------------------------

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
// These are the replacements themselves, so malloc and free are the matching pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    long long before = allocations.load();
    world->Step(1.0f / 60.0f);  // GameManager's Start: the whole build, then the first frame
    allocated = allocations.load() - before;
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
  long long frames = 0, before = allocations.load();
  for (auto _ : state) {
    world->Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocations/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(IdleFrameOfABuiltLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
