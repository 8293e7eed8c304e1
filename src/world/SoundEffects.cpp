// The recipes of the game's sounds: short, bright and each kind unlike the others.
#include "world/SoundEffects.h"

using eng::Filter;
using eng::Wave;
using SoundType = SoundScript::SoundType;

const std::vector<eng::SoundRecipe>& SoundEffects::Recipes() {
  static const std::vector<eng::SoundRecipe> recipes{
      // Collect: a quick two-note square chirp upward for a brick picked up.
      {.name = "Collect",
       .layers = {{.wave = Wave::Square, .startHz = 784, .length = 0.05f, .duty = 0.25f,
                   .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.7f, .release = 0.015f},
                   .filter = Filter::LowPass, .cutoffHz = 4500},
                  {.wave = Wave::Square, .startHz = 1175, .length = 0.08f, .delay = 0.04f, .duty = 0.25f,
                   .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.5f, .release = 0.035f},
                   .filter = Filter::LowPass, .cutoffHz = 5500}},
       .peak = 0.7f,
       .pitchVariation = 1.0f},
      // Build: a short woody tock for each step laid, quick enough to repeat while climbing.
      {.name = "Build",
       .layers = {{.wave = Wave::Triangle, .startHz = 560, .endHz = 280, .length = 0.07f,
                   .envelope = {.attack = 0.002f, .decay = 0.035f, .sustain = 0.25f, .release = 0.025f}},
                  {.wave = Wave::Noise, .startHz = 0, .length = 0.02f, .gain = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 0.0f, .release = 0.005f},
                   .filter = Filter::BandPass, .cutoffHz = 2600, .resonance = 1.5f}},
       .peak = 0.75f,
       .pitchVariation = 1.5f},
      // Die: a wobbling square diving two octaves under a closing filter, with a thud.
      {.name = "Die",
       .layers = {{.wave = Wave::Square, .startHz = 440, .endHz = 110, .length = 0.5f, .vibratoHz = 9,
                   .vibratoDepth = 0.6f,
                   .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .release = 0.15f},
                   .filter = Filter::LowPass, .cutoffHz = 2200, .cutoffEndHz = 400},
                  {.wave = Wave::Noise, .startHz = 0, .length = 0.15f, .gain = 0.4f,
                   .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.0f, .release = 0.03f},
                   .filter = Filter::LowPass, .cutoffHz = 700}}},
      // Win: a bright C major arpeggio ending on a held top note.
      {.name = "Win",
       .layers = {{.wave = Wave::Triangle, .startHz = 523.25f, .length = 0.12f},
                  {.wave = Wave::Triangle, .startHz = 659.25f, .length = 0.12f, .delay = 0.09f},
                  {.wave = Wave::Triangle, .startHz = 783.99f, .length = 0.12f, .delay = 0.18f},
                  {.wave = Wave::Triangle, .startHz = 1046.5f, .length = 0.5f, .delay = 0.27f,
                   .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.22f}},
                  {.wave = Wave::Square, .startHz = 1046.5f, .length = 0.5f, .delay = 0.27f, .gain = 0.25f,
                   .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.4f, .release = 0.22f},
                   .filter = Filter::LowPass, .cutoffHz = 3000}}},
      // Land: a soft thump, a sinking sine and a puff of low noise.
      {.name = "Land",
       .layers = {{.wave = Wave::Sine, .startHz = 150, .endHz = 50, .length = 0.16f,
                   .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.2f, .release = 0.05f}},
                  {.wave = Wave::Noise, .startHz = 0, .length = 0.09f, .gain = 0.6f,
                   .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.1f, .release = 0.03f},
                   .filter = Filter::LowPass, .cutoffHz = 550}},
       .peak = 0.85f,
       .pitchVariation = 2.0f,
       .timeVariation = 0.1f},
      // Gem: a glassy bell, three sine partials ringing out.
      {.name = "Gem",
       .layers = {{.wave = Wave::Sine, .startHz = 1568, .length = 0.32f,
                   .envelope = {.attack = 0.002f, .decay = 0.27f, .sustain = 0.0f, .release = 0.05f}},
                  {.wave = Wave::Sine, .startHz = 2349, .length = 0.26f, .delay = 0.05f, .gain = 0.6f,
                   .envelope = {.attack = 0.002f, .decay = 0.2f, .sustain = 0.0f, .release = 0.05f}},
                  {.wave = Wave::Sine, .startHz = 4700, .length = 0.1f, .gain = 0.25f,
                   .envelope = {.attack = 0.001f, .decay = 0.08f, .sustain = 0.0f, .release = 0.02f}}},
       .peak = 0.65f,
       .pitchVariation = 0.7f},
      // Trampolin: a springy boing, a sine sweeping up two octaves with a fast wobble.
      {.name = "Trampolin",
       .layers = {{.wave = Wave::Sine, .startHz = 180, .endHz = 720, .length = 0.3f, .vibratoHz = 14,
                   .vibratoDepth = 1.0f,
                   .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f}}},
       .pitchVariation = 1.0f},
  };
  return recipes;
}

int SoundEffects::VariantCount(SoundType type) {
  switch (type) {
    case SoundType::Collect:
    case SoundType::Gem: return 3;
    case SoundType::Build: return 4;
    case SoundType::Land:
    case SoundType::Trampolin: return 2;
    case SoundType::Die:
    case SoundType::Win: return 1;
  }
  return 1;
}

const std::vector<SoundScript::Sounds>& SoundEffects::Table() {
  static const std::vector<SoundScript::Sounds> table = [] {
    std::vector<SoundScript::Sounds> t;
    for (int i = 0; i < SoundScript::soundTypeCount; ++i) {
      auto type = static_cast<SoundType>(i);
      const eng::SoundRecipe& recipe = Recipes()[static_cast<std::size_t>(i)];
      int count = VariantCount(type);
      // Made when first needed: a headless run never renders a sound (SoundScript has them
      // made on a worker thread when a device is open to hear them).
      std::vector<eng::AudioClipPtr> clips =
          count == 1 ? std::vector<eng::AudioClipPtr>{eng::Synth::Later(recipe)} : eng::Synth::LaterVariants(recipe, count);
      t.push_back({SoundScript::SoundTypeName(type), type, std::move(clips)});
    }
    return t;
  }();
  return table;
}
