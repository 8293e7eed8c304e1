// Physics step costs with the game's loads: hundreds of carried kinematic triggers moving
// every step, and falling bodies (dropped bricks and stair steps) on the ground.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace eng;

namespace {

struct Scene {
  World world;
  GameObject* carrier = nullptr;
  PhysicsWorld* physics = nullptr;
};

// 600 kinematic trigger bricks on one moving carrier, in rows of three like a backpack
// (stacked: neighbours a few centimetres apart) or spread out; 50 dynamic boxes falling on
// the ground and coming to rest in piles.
void Build(Scene& s, bool stacked) {
  s.physics = &s.world.GetSystem<PhysicsWorld>();
  GameObject* ground = GameObject::Create("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
  s.carrier = GameObject::Create("carrier");
  s.carrier->transform().SetPosition({0, 1, -50});
  for (int i = 0; i < 600; ++i) {
    GameObject* brick = GameObject::Create("brick", &s.carrier->transform());
    Vector3 at = stacked ? Vector3{0, (i / 3) * 0.2325f, (i % 3) * 0.325f}
                         : Vector3{(i % 30) * 2.0f - 30.0f, (i / 30) * 2.0f, 0};
    brick->transform().SetLocalPosition(at);
    auto* box = brick->AddComponent<BoxCollider>();
    box->size = {0.3f, 0.2f, 0.3f};
    box->isTrigger = true;
    brick->AddComponent<Rigidbody>()->isKinematic = true;
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* crate = GameObject::Create("crate");
    crate->transform().SetPosition({(i % 10) * 1.5f - 7.0f, 1.0f + (i / 10) * 1.2f, 5.0f + (i % 3) * 0.3f});
    crate->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
    crate->AddComponent<Rigidbody>();
  }
}

void Run(benchmark::State& state, bool stacked) {
  Scene s;
  Build(s, stacked);
  for (int i = 0; i < 30; ++i) s.world.Step(1.0f / 60.0f);  // a few falling, some settling
  float z = -50;
  for (auto _ : state) {
    z += 0.1f;  // the carrier runs along, so every trigger moves every step
    s.carrier->transform().SetPosition({0, 1, z});
    s.physics->FixedStep(1.0f / 60.0f);
  }
  state.counters["objects"] = s.physics->objectCount();
  state.counters["pairs"] = s.physics->contactPairCount();
}

void Step600KinematicTriggersAnd50Bodies(benchmark::State& state) { Run(state, false); }
BENCHMARK(Step600KinematicTriggersAnd50Bodies)->Unit(benchmark::kMicrosecond);

void Step600StackedTriggersAnd50Bodies(benchmark::State& state) { Run(state, true); }
BENCHMARK(Step600StackedTriggersAnd50Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
