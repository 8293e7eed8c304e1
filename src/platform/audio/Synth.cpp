// The synthesiser's signal path: oscillator -> filter -> envelope per layer, layers summed,
// offset removed, edges faded, level normalised.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Turns a recipe into samples in one pass over its layers. VariationFor derives the pitch and time
// factors from the seed, RenderLayer adds each layer into one shared mix of doubles that grows as
// needed, and Finish converts the completed mix to floats. Within a layer, samples must be made in
// order, since the oscillator's phase and the filter's state carry over from one to the next.
// Render and Later wrap the same RenderSamples, at once or deferred, and the variant functions
// differ only in which of the two they call.
constexpr double kTwoPi = 6.283185307179586;

// A small generator of our own, so a sound's noise depends on its seed only and never
// disturbs the gameplay random sequence.
class Rng {
 public:
  // The odd multiplier gives distinct seeds distinct states, and the added constant keeps seed 0
  // from starting at state zero, which xorshift can never leave.
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { Next(); }
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // The top 24 bits fit a float exactly, so the result reaches -1 but stays just under 1.
  float Signed() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }  // -1..1

 private:
  std::uint32_t state_;
};

// What one seed changes: every pitch by one factor, every time by another.
struct Variation {
  double pitch = 1.0;
  double time = 1.0;
};

Variation VariationFor(const SoundRecipe& r, std::uint32_t seed) {
  if (seed == 0) return {};
  Rng rng(seed ^ 0x5EEDu);
  Variation v;
  // Semitones become a factor: a variation of 1 and a draw of 0.5 give 2^(0.5/12), about 1.029.
  // Pitch takes the first draw and time the second; swapping them would change the sound of every
  // non-zero seed.
  v.pitch = std::exp2(rng.Signed() * r.pitchVariation / 12.0);
  // The floor keeps the time factor positive even when timeVariation exceeds 1.
  v.time = std::max(0.1, 1.0 + rng.Signed() * r.timeVariation);
  return v;
}

// Removes the aliasing step of a naive square or saw edge; t is the phase past the edge.
double PolyBlep(double t, double dt) {
  // The correction climbs from 0 to 1 in the sample before the edge and from -1 back to 0 in the
  // one after. Added to a jump from -1 to 1, it makes both sides meet at 0. dt is the phase
  // covered by one sample.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& e, double length, double timeScale) : length_(length), sustain_(e.sustain) {
    // Short fades at both ends are the difference between a tone and a click.
    attack_ = std::max(0.002, e.attack * timeScale);
    decay_ = std::max(0.0, e.decay * timeScale);
    release_ = std::max(0.004, e.release * timeScale);
    double sum = attack_ + decay_ + release_;
    // Length 0.1 with attack 0.05, decay 0.1 and release 0.05 sums to 0.2, so k is 0.5 and the
    // stages become 0.025, 0.05 and 0.025. The shortened stages may fall below the minimums set
    // above.
    if (sum > length) {
      double k = length / sum;
      attack_ *= k;
      decay_ *= k;
      release_ *= k;
    }
    sustain_ = std::clamp(sustain_, 0.0, 1.0);
  }

  double Level(double t) const {
    double releaseStart = length_ - release_;
    // The release fades from whatever level was held at its start, so the two parts join without a
    // jump. The fall is squared: halfway through, a sustain of 0.6 is down to 0.15.
    if (t >= releaseStart) {
      double u = std::clamp((t - releaseStart) / release_, 0.0, 1.0);
      return Held(releaseStart) * (1.0 - u) * (1.0 - u);
    }
    return Held(t);
  }

 private:
  double Held(double t) const {
    if (t < attack_) return t / attack_;
    // With no decay this range is empty, so the division by zero is never reached.
    if (t < attack_ + decay_) return 1.0 - (1.0 - sustain_) * (t - attack_) / decay_;
    return sustain_;
  }

  double length_, sustain_, attack_ = 0, decay_ = 0, release_ = 0;
};

// Topology-preserving state-variable filter: stable for any cutoff below Nyquist, so a
// cutoff can sweep sample by sample.
class StateVariableFilter {
 public:
  double Process(double x, double cutoff, double q, double rate, Filter type) {
    // tan grows without bound as the cutoff nears half the rate, so it is capped at 0.45 of it:
    // 19845 Hz at 44100.
    double g = std::tan(0.5 * kTwoPi * std::clamp(cutoff, 10.0, rate * 0.45) / rate);
    double k = 1.0 / std::max(0.1, q);
    double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both integrator states move on only after v1 and v2 are computed from the old ones; the next
    // sample builds on them.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type) {
      case Filter::LowPass: return v2;
      case Filter::HighPass: return x - k * v1 - v2;
      case Filter::BandPass: return v1;
      case Filter::None: break;
    }
    return x;
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

// Equal steps of x give equal musical intervals: from 880 to 1320, x = 0.5 gives about 1078, not
// 1100. A target of zero or less holds the start value.
double Glide(double from, double to, double x) { return to > 0.0 && from > 0.0 ? from * std::pow(to / from, x) : from; }

class Oscillator {
 public:
  // The layer is kept by reference and must outlive the oscillator. Noise starts at 0 and glides
  // to this first draw.
  Oscillator(const Layer& layer, std::uint32_t noiseSeed) : layer_(layer), rng_(noiseSeed) {
    next_ = rng_.Signed();
  }

  double Sample(double freq, double rate) {
    const double dt = freq / rate;
    double s = 0.0;
    switch (layer_.wave) {
      case Wave::Sine: s = std::sin(kTwoPi * phase_); break;
      case Wave::Square: {
        double duty = std::clamp(static_cast<double>(layer_.duty), 0.05, 0.95);
        s = phase_ < duty ? 1.0 : -1.0;
        // The rising edge sits at phase 0 and the falling one at duty, so the second phase is
        // shifted to read 0 there and its correction is subtracted.
        s += PolyBlep(phase_, dt) - PolyBlep(std::fmod(phase_ + 1.0 - duty, 1.0), dt);
        break;
      }
      case Wave::Saw: s = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
      // The offset of 0.75 makes the wave start at 0; it reaches -1 at phase 0.25 and 1 at 0.75.
      case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(std::fmod(phase_ + 0.75, 1.0) - 0.5); break;
      case Wave::Noise:
        // White noise draws a value per sample and leaves the phase alone. Otherwise a new target
        // comes with each wrap: 441 Hz at 44100 glides over 100 samples.
        if (freq <= 0.0 || freq >= rate) return rng_.Signed();
        s = prev_ + (next_ - prev_) * phase_;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
      // floor rather than 1 is subtracted because a frequency above the sample rate advances more
      // than one cycle per sample.
      phase_ -= std::floor(phase_);
      prev_ = next_;
      next_ = rng_.Signed();
    }
    return s;
  }

 private:
  const Layer& layer_;
  Rng rng_;
  double phase_ = 0.0;
  double prev_ = 0.0, next_ = 0.0;
};

void RenderLayer(const Layer& layer, const Variation& v, double rate, std::uint32_t noiseSeed, std::vector<double>& out) {
  const double length = std::max(0.0, static_cast<double>(layer.length)) * v.time;
  const auto first = static_cast<std::size_t>(std::lround(std::max(0.0f, layer.delay) * v.time * rate));
  const auto count = static_cast<std::size_t>(std::lround(length * rate));
  // At least two samples keep count - 1 and the envelope's length above zero, as the divisions
  // below need.
  if (count < 2) return;
  // The mix only grows, so layers may come in any order of delay and a short one never cuts off a
  // longer one.
  if (out.size() < first + count) out.resize(first + count, 0.0);

  EnvelopeShape envelope(layer.envelope, length, v.time);
  Oscillator osc(layer, noiseSeed);
  StateVariableFilter filter;
  const double startHz = layer.startHz * v.pitch;
  const double endHz = layer.endHz > 0.0f ? layer.endHz * v.pitch : 0.0;
  const double cutStart = layer.cutoffHz * v.pitch;
  const double cutEnd = layer.cutoffEndHz > 0.0f ? layer.cutoffEndHz * v.pitch : 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Reaches exactly 1 on the last sample, so glides end on their target.
    const double x = static_cast<double>(i) / static_cast<double>(count - 1);
    double freq = Glide(startHz, endHz, x);
    if (layer.vibratoDepth != 0.0f)
      freq *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t) / 12.0);
    double s = osc.Sample(freq, rate);
    if (layer.filter != Filter::None)
      s = filter.Process(s, Glide(cutStart, cutEnd, x), layer.resonance, rate, layer.filter);
    out[first + i] += s * envelope.Level(t) * layer.gain;
  }
}

// Takes out any constant offset (an uneven square wave has one), fades the edges so
// playback starts and stops at zero, and sets the level.
std::vector<float> Finish(std::vector<double>& mix, double rate, double peak) {
  double prevIn = 0.0, prevOut = 0.0;
  for (double& s : mix) {
    // A constant input shrinks to 0.995 of itself per sample, leaving under 1% after 1000 samples.
    // This runs before the fades, since its decaying tail would otherwise leave the end off zero.
    double y = s - prevIn + 0.995 * prevOut;
    prevIn = s;
    prevOut = y;
    s = y;
  }
  // At 44100 this is 44 samples in and 132 out, or the whole mix if that is shorter.
  const std::size_t fadeIn = std::min(mix.size(), static_cast<std::size_t>(rate * 0.001));
  const std::size_t fadeOut = std::min(mix.size(), static_cast<std::size_t>(rate * 0.003));
  for (std::size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i)
    mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);

  double loudest = 0.0;
  for (double s : mix) loudest = std::max(loudest, std::fabs(s));
  // Measured after the offset and fades, which both change the peak. A loudest sample of 1.6 and a
  // peak of 0.8 give 0.5; a near-silent mix becomes zeros instead of amplified residue.
  const double gain = loudest > 1e-9 ? std::clamp(peak, 0.0, 1.0) / loudest : 0.0;
  std::vector<float> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * gain);
  return out;
}

}  // namespace

std::vector<float> Synth::RenderSamples(const SoundRecipe& recipe, std::uint32_t seed) {
  // Render and Later clamp the rate identically for the clip; a different range here would make
  // clips play at the wrong speed.
  const double rate = std::clamp(recipe.sampleRate, 8000, 192000);
  const Variation v = VariationFor(recipe, seed);
  std::vector<double> mix;
  // Each layer gets its own noise seed, so two noise layers don't repeat each other: seed 2 gives
  // 15839, then 15840.
  for (std::size_t i = 0; i < recipe.layers.size(); ++i)
    RenderLayer(recipe.layers[i], v, rate, seed * 7919u + static_cast<std::uint32_t>(i) + 1u, mix);
  return Finish(mix, rate, recipe.peak);
}

AudioClipPtr Synth::Render(const SoundRecipe& recipe, std::uint32_t seed) {
  return AudioClip::Create(recipe.name, RenderSamples(recipe, seed), 1, std::clamp(recipe.sampleRate, 8000, 192000));
}

AudioClipPtr Synth::Later(const SoundRecipe& recipe, std::uint32_t seed) {
  // The lambda holds its own copy of the recipe, so the caller's may be gone by the time the
  // samples are made.
  return AudioClip::Later(recipe.name, [recipe, seed] { return RenderSamples(recipe, seed); }, 1,
                          std::clamp(recipe.sampleRate, 8000, 192000));
}

namespace {

// Variant i of count, named and seeded as every variant set is.
template <class Make>
std::vector<AudioClipPtr> EachVariant(const SoundRecipe& recipe, int count, std::uint32_t seed, Make make) {
  std::vector<AudioClipPtr> out;
  // Seed 0 counts as 1 here. Seed 1 yields 1001, 1002 and so on, seed 2 starts at 2001, so
  // neighbouring sets share no seed up to 1000 variants.
  const std::uint32_t base = std::max(1u, seed) * 1000u;
  for (int i = 1; i <= count; ++i) {
    SoundRecipe named = recipe;
    named.name = recipe.name + "_" + std::to_string(i);
    out.push_back(make(named, base + static_cast<std::uint32_t>(i)));
  }
  return out;
}

}  // namespace

std::vector<AudioClipPtr> Synth::Variants(const SoundRecipe& recipe, int count, std::uint32_t seed) {
  return EachVariant(recipe, count, seed, [](const SoundRecipe& r, std::uint32_t s) { return Render(r, s); });
}

std::vector<AudioClipPtr> Synth::LaterVariants(const SoundRecipe& recipe, int count, std::uint32_t seed) {
  return EachVariant(recipe, count, seed, [](const SoundRecipe& r, std::uint32_t s) { return Later(r, s); });
}

}  // namespace eng
