// Sound costs: synthesising the effect set at start-up, and a one-shot on the frame's path.
#include <benchmark/benchmark.h>

#include "audio/SoundRecipes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"

using namespace eng;

namespace {

// Every example kind with three variants, as the game builds its set when it starts.
void SynthesiseEffectSet(benchmark::State& state) {
  const auto recipes = test::ExampleRecipes();
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const SoundRecipe& r : recipes)
      for (const AudioClipPtr& clip : Synth::Variants(r, 3)) seconds += clip->length();
    benchmark::DoNotOptimize(seconds);
  }
  state.counters["audioSeconds"] = seconds;
  state.counters["realtimeFactor"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SynthesiseEffectSet)->Unit(benchmark::kMillisecond);

// The silent backend's cost per one-shot: what a headless run and every frame pay.
void OneShotSilent(benchmark::State& state) {
  World world;
  auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
  AudioClipPtr clip = Synth::Render(test::ExampleRecipes()[0]);
  for (auto _ : state) src->PlayOneShot(clip, 0.5f);
}
BENCHMARK(OneShotSilent);

// Through SDL_mixer on the dummy driver: conversion is cached, so this is the voice start.
void OneShotMixed(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  World world;
  if (!world.GetSystem<AudioSystem>().OpenDevice()) {
    state.SkipWithError("no dummy sound device");
    return;
  }
  auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
  AudioClipPtr clip = Synth::Render(test::ExampleRecipes()[0]);
  for (auto _ : state) src->PlayOneShot(clip, 0.5f);
}
BENCHMARK(OneShotMixed);

}  // namespace

BENCHMARK_MAIN();
