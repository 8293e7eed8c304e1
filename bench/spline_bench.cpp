// Spline costs: projecting onto a level-sized path, one follower step, rebuilding the track.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"
#include "spline/TrackFixture.h"

using namespace eng;

namespace {

// Lengths from 15 to 25 in a fixed, uneven order: 15, 22, 18, 25, 21 and so on. As 7 and 11 share
// no factor, eleven different lengths come before the first repeat, and every program run measures
// the same path.
std::vector<float> Runs(int count) {
  std::vector<float> runs;
  for (int i = 0; i < count; ++i) runs.push_back(15.0f + static_cast<float>((i * 7) % 11));
  return runs;
}

// 20 runs make 5 x 20 - 4 = 96 points: a level of about a hundred path points.
void ProjectOntoHundredPointPath(benchmark::State& state) {
  World world;
  auto* path = GameObject::Create("path")->AddComponent<SplineComputer>();
  path->SetPoints(test::MakeTrack(Runs(20), 4.0f).points);
  // The path is built here, before Evaluate samples it for the probes and before the timing
  // starts.
  path->RebuildImmediate();
  std::vector<Vector3> probes;
  // Dividing by 255 puts the first probe at the very start of the path and the last at its very
  // end. The offset moves each about 1.5 units off the curve, so Project isn't simply given points
  // of the path.
  for (int i = 0; i < 256; ++i) probes.push_back(path->Evaluate(i / 255.0).position + Vector3{0.7f, 1.3f, -0.4f});
  SplineSample s;
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index and works because there are exactly 256 probes, a power of two;
    // change both together.
    path->Project(probes[i++ & 255], s, 0.0, 1.0);
    benchmark::DoNotOptimize(s.percent);
  }
  state.counters["points"] = path->pointCount();
}
BENCHMARK(ProjectOntoHundredPointPath);

void FollowerStep(benchmark::State& state) {
  World world;
  auto* path = GameObject::Create("path")->AddComponent<SplineComputer>();
  path->SetPoints(test::MakeTrack(Runs(20), 4.0f).points);
  auto* follower = GameObject::Create("rider")->AddComponent<SplineFollower>();
  follower->spline = path;
  follower->followSpeed = 0.001f;  // stays clear of the end for the whole run
  follower->onEndReached.AddListener([](double) {});
  // One whole frame runs before the measurement; after it LateUpdate is called directly, so the
  // rest of a world step stays out of the time.
  world.Step(1.0f / 60.0f);
  // No Step runs inside the loop to set the frame time, so it is fixed by hand.
  Time::deltaTime = 1.0f / 60.0f;
  // Read after the set-up, so the allocations of building the path and the follower are not in the
  // figure per step.
  long before = bench::HeapAllocations();
  for (auto _ : state) follower->LateUpdate();
  state.counters["allocs/step"] =
      static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FollowerStep);

// A 31-run path (30 corners): the straight road plus the two corner channels per corner.
SplineMesh* ThirtyCornerTrack() {
  GameObject* level = GameObject::Create("level");
  auto* path = level->AddComponent<SplineComputer>();
  // 31 runs meet in 30 corners, and by the rule above make 5 x 31 - 4 = 151 points.
  test::TrackShape shape = test::MakeTrack(Runs(31), 4.0f);
  path->SetPoints(shape.points);
  path->RebuildImmediate();
  auto* gen = level->AddComponent<SplineMesh>();
  // The callers ask for each build themselves with RebuildImmediate; this function returns the
  // generator without having built its mesh.
  gen->autoUpdate = false;
  MeshPtr cube = test::UnitCube();
  auto& road = gen->AddChannel(cube, "road");
  road.GetMesh(0).scale = {3, 0.5f, 1};
  road.count = 1000;
  for (int corner = 1; corner <= 30; ++corner) {
    // Corners are numbered from 1. The clip range goes from the corner's A point to its C point,
    // widened by 0.002 of the path at each end so that the curve pieces reach a little into the
    // straights.
    double from = path->GetPointPercent(shape.IndexOfA(corner)) - 0.002;
    double to = path->GetPointPercent(shape.IndexOfC(corner)) + 0.002;
    // Layer 0 is the tall one (11) and layer 1 the thin one (0.25), each with its own material
    // index. Both get the same channel name, so a name doesn't identify one channel.
    for (int layer = 0; layer < 2; ++layer) {
      auto& ch = gen->AddChannel(cube, "Curve " + std::to_string(corner - 1));
      ch.GetMesh(0).scale = {3, layer == 0 ? 11.0f : 0.25f, 1};
      ch.count = 50;
      ch.SetClipRange(from, to);
      ch.overrideMaterialID = true;
      ch.targetMaterialID = layer;
    }
  }
  return gen;
}

// The set-up is untimed, and every iteration builds all channels anew from the same path: one road
// and 30 x 2 curves, 61 in all.
void RebuildThirtyCornerTrack(benchmark::State& state) {
  World world;
  SplineMesh* gen = ThirtyCornerTrack();
  for (auto _ : state) gen->RebuildImmediate();
  state.counters["vertices"] = static_cast<double>(gen->mesh()->vertices.size());
  state.counters["channels"] = gen->GetChannelCount();
}
BENCHMARK(RebuildThirtyCornerTrack)->Unit(benchmark::kMillisecond);

// The mesh collider taking up the rebuilt track (its triangle tree is built again).
void ThirtyCornerTrackCollider(benchmark::State& state) {
  World world;
  SplineMesh* gen = ThirtyCornerTrack();
  // Needed before the collider is added, since the helper leaves the mesh unbuilt.
  gen->RebuildImmediate();
  gen->gameObject()->AddComponent<MeshCollider>();
  // The first sync takes in the new collider outside the timing.
  Physics::SyncTransforms();
  for (auto _ : state) {
    // The vertices stay as they are: marking the mesh changed makes the next sync take it up
    // again, so the spline rebuild is not part of this time.
    gen->mesh()->MarkChanged();
    Physics::SyncTransforms();
  }
}
BENCHMARK(ThirtyCornerTrackCollider)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
