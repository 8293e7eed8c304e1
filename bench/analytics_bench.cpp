// What analytics costs: one report on the frame thread (stamped, recorded, handed over; the
// disk and the network are the pipeline thread's), and how many events a second the sender
// delivers to a collector on this machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/analytics/Analytics.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "support/CountingAllocator.h"
#include "support/LocalCollector.h"

namespace {

using namespace std::chrono_literals;

struct QueueFolder {
  QueueFolder() {
    path = std::filesystem::temp_directory_path() / ("quorvel-analytics-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    eng::Application::persistentDataPath = path.string();
  }
  ~QueueFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// A level finish as the game reports it: ten parameters.
eng::AnalyticsEvent LevelFinish() {
  return {"AppMetrica",
          "level_finish",
          {{"level_number", 12},
           {"level_name", 12},
           {"level_count", 40},
           {"level_loop", 0},
           {"level_random", false},
           {"level_type", std::string("normal")},
           {"continue", 1},
           {"result", std::string("lose")},
           {"time", 37},
           {"progress", 64}},
          std::nullopt};
}

// A frame's worth of reports at a time; the events are built outside the timing, as the game
// builds them before reporting, and the writer catches up between rounds as between frames.
void ReportOneEvent(benchmark::State& state) {
  QueueFolder folder;
  eng::World world;
  eng::Analytics::pipeline().WaitIdle(10s);
  constexpr int kRound = 16;
  const eng::AnalyticsEvent sample = LevelFinish();
  std::vector<eng::AnalyticsEvent> round;
  long long allocations = 0;
  std::int64_t reports = 0;
  for (auto _ : state) {
    state.PauseTiming();
    round.assign(kRound, sample);
    eng::Analytics::pipeline().WaitIdle(10s);
    const long long before = bench::HeapAllocations();
    state.ResumeTiming();
    for (eng::AnalyticsEvent& e : round) eng::Analytics::ReportEvent(std::move(e));
    state.PauseTiming();
    allocations += bench::HeapAllocations() - before;
    reports += kRound;
    state.ResumeTiming();
  }
  state.counters["time/report"] =
      benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/report"] = static_cast<double>(allocations) / static_cast<double>(reports);
}
BENCHMARK(ReportOneEvent)->Iterations(2000)->UseRealTime();

// Events a second from the frame thread's hand-over to the collector's acknowledgement.
void SenderDelivers(benchmark::State& state) {
  QueueFolder folder;
  test::LocalCollector collector;
  eng::PipelineSettings settings;
  settings.folder = folder.path / "analytics";
  settings.runId = "bench";
  settings.collectorUrl = collector.url();
  eng::EventPipeline pipeline(settings);
  const auto batch = static_cast<std::size_t>(state.range(0));
  std::uint64_t seq = 0;
  std::size_t delivered = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < batch; ++i) pipeline.Push({++seq, 0, 1, LevelFinish()});
    pipeline.Flush("AppMetrica");
    delivered += batch;
    if (!collector.WaitForEvents(delivered, 60s)) state.SkipWithError("the collector did not get every event");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(delivered));
}
BENCHMARK(SenderDelivers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
