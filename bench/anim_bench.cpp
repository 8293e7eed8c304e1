// Animation costs: one frame of a runner's animator on a stick-figure rig, mid cross-fade.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

using namespace eng;

namespace {

constexpr int kBones = 15;  // hips, spine, head, two arms and two legs of three parts each

AnimationClipPtr Swing(std::string name, float amplitude) {
  return MakeClip(std::move(name), 0.6f, true, [amplitude](float t, Pose& p) {
    for (std::size_t i = 0; i < p.bones.size(); ++i) {
      float a = amplitude * std::sin(6.2831853f * t + float(i));
      p.bones[i].rotation = p.bones[i].rotation * Quaternion::Euler(a, 0, 0);
    }
  });
}

void RunnerAnimatorsCrossFading(benchmark::State& state) {
  World world;
  auto c = std::make_shared<AnimatorController>("runner");
  c->AddBool("run");
  c->AddState("Walk", Swing("walk", 20));
  c->AddState("Run", Swing("run", 45));
  c->AddTransition("Walk", "Run").If("run").FadeFor(1000.0f);  // stays mid-fade for the whole run
  const int figures = static_cast<int>(state.range(0));
  for (int f = 0; f < figures; ++f) {
    GameObject* figure = GameObject::Create("figure");
    auto* animator = figure->AddComponent<Animator>();
    for (int b = 0; b < kBones; ++b) animator->AddBone(&GameObject::Create("bone", &figure->transform())->transform());
    animator->SetController(c);
    animator->SetBool("run", true);
  }
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["figures"] = figures;
}
BENCHMARK(RunnerAnimatorsCrossFading)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
