// Frame loop costs: an empty headless loop, 2,000 behaviours, creating and destroying objects.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace eng;

namespace {

// A small steady load: at the fixed 1/60 s step each update adds 1.5 degrees and writes the
// rotation to the transform.
class Spinner : public Behaviour {
 public:
  float angle = 0;
  void Update() override {
    angle += 90.0f * Time::deltaTime;
    transform()->SetLocalRotation(Quaternion::Euler(0, angle, 0));
  }
};

void EmptyHeadlessFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Step(1.0f / 60.0f);
  // One iteration is one frame, so the rate of iterations reads as frames a second.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EmptyHeadlessFrame);

void FrameWith2000Behaviours(benchmark::State& state) {
  World world;
  for (int i = 0; i < 2000; ++i) GameObject::Create("obj")->AddComponent<Spinner>();
  // Stepped once before timing, so that work done only in the first frame after creation stays out
  // of the figure.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FrameWith2000Behaviours);

// The time is for a whole batch plus its frame; without that step the destroyed objects would pile
// up from one iteration to the next.
void CreateAndDestroy1000Objects(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      GameObject* go = GameObject::Create("tmp");
      go->AddComponent<Spinner>();
      Destroy(go);
    }
    world.Step(1.0f / 60.0f);  // the destroys happen at the frame's end
  }
}
BENCHMARK(CreateAndDestroy1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
