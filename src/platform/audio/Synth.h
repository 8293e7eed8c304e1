// Our own synthesiser: the game's sound effects are made from recipes at start-up, not
// loaded from files. A recipe stacks layers; each layer is one oscillator (or noise) with a
// pitch sweep, an ADSR envelope and an optional filter, started after a delay. Rendering a
// recipe with different seeds gives variants of one kind (slightly different pitch and
// timing, fresh noise), so repeated pickups don't sound like a machine gun.
//
//   SoundRecipe blip{.name = "blip", .layers = {
//       {.wave = Wave::Square, .startHz = 880, .endHz = 1320, .length = 0.08f},
//       {.wave = Wave::Sine, .startHz = 1760, .length = 0.12f, .delay = 0.04f, .gain = 0.5f}},
//     .pitchVariation = 1.0f};
//   std::vector<AudioClipPtr> blips = Synth::Variants(blip, 3);
//
// Every sound is scaled so its loudest sample sits at `peak`, starts and ends at silence and
// has no offset from zero, so layering never clips and clip boundaries never click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

enum class Wave {
  Sine,
  Square,    // band-limited; `duty` sets the part of each cycle spent high
  Saw,       // band-limited, rising
  Triangle,
  Noise,     // random values drawn `startHz` times a second and glided between (0: white)
};

enum class Filter { None, LowPass, HighPass, BandPass };

// Times in seconds. The release ends the layer: a layer of length 0.2 with release 0.05
// starts to fade at 0.15. When attack, decay and release don't fit in the length they are
// shortened in proportion.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;  // level held after the decay, 0..1 of the peak
  float release = 0.05f;
};

struct Layer {
  Wave wave = Wave::Sine;
  float startHz = 440.0f;
  float endHz = 0.0f;     // the pitch reached at the layer's end (exponential glide); 0 holds startHz
  float length = 0.15f;   // seconds, release included
  float delay = 0.0f;     // seconds from the start of the sound to the start of this layer
  float gain = 1.0f;      // level relative to the other layers
  float duty = 0.5f;      // square only
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // semitones either way
  Envelope envelope{};
  Filter filter = Filter::None;
  float cutoffHz = 2000.0f;
  float cutoffEndHz = 0.0f;   // the cutoff reached at the layer's end; 0 holds cutoffHz
  float resonance = 0.707f;   // filter Q: 0.5 soft, 0.707 flat, 5 and up rings
};

struct SoundRecipe {
  std::string name{};
  std::vector<Layer> layers{};
  float peak = 0.8f;             // loudest sample of the result, 0..1
  float pitchVariation = 0.0f;   // semitones: each variant shifts every layer by the same amount within +-this
  float timeVariation = 0.0f;    // fraction: each variant stretches its timing within +-this
  int sampleRate = 44100;
};

class Synth {
 public:
  // Seed 0 renders the recipe exactly as written; any other seed makes one variant. The
  // same recipe and seed always give the same samples.
  static std::vector<float> RenderSamples(const SoundRecipe& recipe, std::uint32_t seed = 0);
  static AudioClipPtr Render(const SoundRecipe& recipe, std::uint32_t seed = 0);
  // count variants named "<name>_1" .. "<name>_<count>", all different, from one seed.
  static std::vector<AudioClipPtr> Variants(const SoundRecipe& recipe, int count, std::uint32_t seed = 1);
  // The same clips with their samples made only when needed (AudioClip::Later): a run that
  // plays no sound never renders them, and a player's can render them on a worker thread.
  static AudioClipPtr Later(const SoundRecipe& recipe, std::uint32_t seed = 0);
  static std::vector<AudioClipPtr> LaterVariants(const SoundRecipe& recipe, int count, std::uint32_t seed = 1);
};

}  // namespace eng
