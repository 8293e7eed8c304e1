// Example recipes for the synthesiser, one per kind of effect a casual runner needs. They
// show how layers, sweeps, envelopes and filters combine, and the tests hold every one of
// them to the same standard: short, audible, unclipped, click-free and unlike the others.
#pragma once

#include <vector>

#include "platform/audio/Synth.h"

namespace test {

inline std::vector<eng::SoundRecipe> ExampleRecipes() {
  using eng::Filter;
  using eng::Wave;
  return {
      // A woody tock for each placed step: falling triangle plus a filtered noise tick.
      {.name = "build",
       .layers = {{.wave = Wave::Triangle, .startHz = 520, .endHz = 260, .length = 0.08f,
                   .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.25f, .release = 0.03f}},
                  {.wave = Wave::Noise, .startHz = 0, .length = 0.02f, .gain = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 0.0f, .release = 0.005f},
                   .filter = Filter::BandPass, .cutoffHz = 2500, .resonance = 1.5f}},
       .pitchVariation = 1.5f},
      // Two rising square blips for a brick picked up.
      {.name = "collect",
       .layers = {{.wave = Wave::Square, .startHz = 660, .length = 0.06f, .duty = 0.25f,
                   .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.7f, .release = 0.02f},
                   .filter = Filter::LowPass, .cutoffHz = 4000},
                  {.wave = Wave::Square, .startHz = 990, .length = 0.09f, .delay = 0.05f, .duty = 0.25f,
                   .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.6f, .release = 0.04f},
                   .filter = Filter::LowPass, .cutoffHz = 5000}},
       .pitchVariation = 1.0f},
      // A glassy bell for a gem: three sine partials that ring out.
      {.name = "gem",
       .layers = {{.wave = Wave::Sine, .startHz = 1568, .length = 0.35f,
                   .envelope = {.attack = 0.002f, .decay = 0.30f, .sustain = 0.0f, .release = 0.05f}},
                  {.wave = Wave::Sine, .startHz = 2349, .length = 0.28f, .delay = 0.06f, .gain = 0.6f,
                   .envelope = {.attack = 0.002f, .decay = 0.22f, .sustain = 0.0f, .release = 0.05f}},
                  {.wave = Wave::Sine, .startHz = 4700, .length = 0.12f, .gain = 0.25f,
                   .envelope = {.attack = 0.001f, .decay = 0.10f, .sustain = 0.0f, .release = 0.02f}}},
       .pitchVariation = 0.7f},
      // A soft thump on landing: a sinking sine and a puff of low noise.
      {.name = "land",
       .layers = {{.wave = Wave::Sine, .startHz = 140, .endHz = 45, .length = 0.18f,
                   .envelope = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.2f, .release = 0.05f}},
                  {.wave = Wave::Noise, .startHz = 0, .length = 0.10f, .gain = 0.6f,
                   .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.1f, .release = 0.03f},
                   .filter = Filter::LowPass, .cutoffHz = 500}},
       .pitchVariation = 2.0f, .timeVariation = 0.1f},
      // A wobbling fall for a death: a square diving two octaves under a closing filter.
      {.name = "die",
       .layers = {{.wave = Wave::Square, .startHz = 440, .endHz = 110, .length = 0.5f, .vibratoHz = 9,
                   .vibratoDepth = 0.6f, .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .release = 0.15f},
                   .filter = Filter::LowPass, .cutoffHz = 2200, .cutoffEndHz = 400},
                  {.wave = Wave::Noise, .startHz = 0, .length = 0.15f, .gain = 0.4f,
                   .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.0f, .release = 0.03f},
                   .filter = Filter::LowPass, .cutoffHz = 700}}},
      // A bright rising arpeggio for a win: C, E, G, C, the last one held.
      {.name = "win",
       .layers = {{.wave = Wave::Triangle, .startHz = 523.25f, .length = 0.12f},
                  {.wave = Wave::Triangle, .startHz = 659.25f, .length = 0.12f, .delay = 0.09f},
                  {.wave = Wave::Triangle, .startHz = 783.99f, .length = 0.12f, .delay = 0.18f},
                  {.wave = Wave::Triangle, .startHz = 1046.5f, .length = 0.45f, .delay = 0.27f,
                   .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}},
                  {.wave = Wave::Square, .startHz = 1046.5f, .length = 0.45f, .delay = 0.27f, .gain = 0.25f,
                   .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.4f, .release = 0.2f},
                   .filter = Filter::LowPass, .cutoffHz = 3000}}},
      // A charging whoosh for fever: a saw climbing two octaves as its filter opens.
      {.name = "fever",
       .layers = {{.wave = Wave::Saw, .startHz = 220, .endHz = 880, .length = 0.55f, .vibratoHz = 6,
                   .vibratoDepth = 0.3f, .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f},
                   .filter = Filter::LowPass, .cutoffHz = 600, .cutoffEndHz = 6000, .resonance = 2.0f},
                  {.wave = Wave::Square, .startHz = 440, .endHz = 1760, .length = 0.55f, .gain = 0.3f,
                   .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f},
                   .filter = Filter::LowPass, .cutoffHz = 3000}}},
      // A springy boing for a trampoline: a sine sweeping up with a fast wobble.
      {.name = "trampoline",
       .layers = {{.wave = Wave::Sine, .startHz = 180, .endHz = 720, .length = 0.3f, .vibratoHz = 14,
                   .vibratoDepth = 1.0f, .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f}}},
       .pitchVariation = 1.0f},
  };
}

}  // namespace test
