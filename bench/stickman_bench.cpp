// The stick figure's costs per frame: running on the path (animator and physics mirror) and
// tumbling as a ragdoll (eleven jointed bodies), headless; with heap allocations counted.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/StickmanRig.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace eng;

StickmanScript* Scene() {
  BuildScope scope;
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {20, 1, 400};
  GameObject* runner = GameObject::Create("Player");
  auto* capsule = runner->AddComponent<CapsuleCollider>();
  capsule->center = {0, 0.75f, 0};
  capsule->radius = 0.3f;
  capsule->height = 1.5f;
  runner->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  return content::AttachStickman(*runner);
}

void Measure(benchmark::State& state, World& world) {
  long before = bench::HeapAllocations();
  long frames = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs/frame"] = double(bench::HeapAllocations() - before) / double(frames ? frames : 1);
}

void StickmanRunningFrame(benchmark::State& state) {
  World world;
  StickmanScript* s = Scene();
  s->PlayRun();
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // settled into the run cycle
  Measure(state, world);
}
BENCHMARK(StickmanRunningFrame)->Unit(benchmark::kMicrosecond);

void StickmanRagdollFrame(benchmark::State& state) {
  World world;
  StickmanScript* s = Scene();
  s->PlayRun();
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
  s->Die(true);
  s->AddRagdollVelocity(s->transform()->forward(), -10.0f);
  for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);  // in the air, tumbling
  Measure(state, world);
}
BENCHMARK(StickmanRagdollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
