// The measured loop of a frame benchmark: one frame an iteration, and the heap allocations a
// frame made reported beside its time.
#pragma once

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

namespace bench {

// Runs frame once an iteration; returns the number of frames run.
template <class Frame>
long long MeasureFrames(benchmark::State& state, Frame&& frame) {
  long long frames = 0;
  const long long before = HeapAllocations();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations/frame"] =
      frames > 0 ? static_cast<double>(HeapAllocations() - before) / static_cast<double>(frames) : 0.0;
  return frames;
}

}  // namespace bench
