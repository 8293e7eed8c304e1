// The synthesiser: the example effects meet the bar for game sounds, variants vary, and
// each building block does what its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "audio/SoundRecipes.h"
#include "platform/audio/Wav.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Renders recipes to samples and judges them by numbers, since a test cannot listen. Measure boils
// a whole sound down to the figures below, Rms gives the loudness of one stretch of it, and One
// wraps a single layer in a recipe so that one building block can be tested alone. The Synth tests
// compare those figures with what the recipe asked for. The AudioClipTest cases then cover the
// clip around the samples: which layouts it accepts, how it is written as a WAV file, and when a
// clip made later is really rendered.
struct Features {
  float seconds = 0, peak = 0, rms = 0, mean = 0;
  float crossingsPerSecond = 0;  // a cheap stand-in for brightness and pitch
  float energyCentre = 0;        // seconds: where the sound's energy sits in time
};

// Gathers everything in one pass, with double sums so that long clips don't lose precision. An
// empty sound returns all zeros, which also keeps the divisions by size and by seconds away from
// zero.
Features Measure(const std::vector<float>& s, int rate = 44100) {
  Features f;
  if (s.empty()) return f;
  double sum = 0, sq = 0, weighted = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    f.peak = std::max(f.peak, std::fabs(s[i]));
    sum += s[i];
    sq += double(s[i]) * s[i];
    // Each sample's index weighted by its energy; dividing by the total energy gives the mean
    // position, and dividing by the rate turns that into seconds.
    weighted += double(s[i]) * s[i] * double(i);
    // Zero counts as positive here, so a stretch of pure silence adds no crossings.
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  f.seconds = float(s.size()) / float(rate);
  f.rms = float(std::sqrt(sq / double(s.size())));
  f.mean = float(sum / double(s.size()));
  f.crossingsPerSecond = float(crossings) / f.seconds;
  // Pure silence has no energy to divide by, so its centre is put at 0.
  f.energyCentre = sq > 0 ? float(weighted / sq / rate) : 0;
  return f;
}

// Loudness between two times in seconds. The end is clamped to the sound's length, and a range
// that is empty or starts past the end gives 0.
float Rms(const std::vector<float>& s, float from, float to, int rate = 44100) {
  auto a = std::size_t(from * float(rate)), b = std::min(s.size(), std::size_t(to * float(rate)));
  double sq = 0;
  for (std::size_t i = a; i < b; ++i) sq += double(s[i]) * s[i];
  return b > a ? float(std::sqrt(sq / double(b - a))) : 0.0f;
}

SoundRecipe One(Layer layer, float peak = 0.8f) { return {.name = "tone", .layers = {layer}, .peak = peak}; }

}  // namespace

TEST(Synth, EveryExampleIsShortAudibleUnclippedAndClickFree) {
  // QUORVEL_SYNTH_WAV_DIR=build/synth writes the examples out for listening and for sox.
  const char* wavDir = std::getenv("QUORVEL_SYNTH_WAV_DIR");
  // The folder has to exist before the loop below writes its first file.
  if (wavDir) std::filesystem::create_directories(wavDir);
  for (const SoundRecipe& r : test::ExampleRecipes()) {
    SCOPED_TRACE(r.name);
    AudioClipPtr clip = Synth::Render(r);
    ASSERT_TRUE(clip);
    const std::vector<float>& s = clip->data();
    Features f = Measure(s);
    EXPECT_GT(f.seconds, 0.05f);
    EXPECT_LT(f.seconds, 1.0f);
    // Rendering scales each sound so that its loudest sample sits at the recipe's own peak; this
    // is also what keeps it unclipped.
    EXPECT_NEAR(f.peak, r.peak, 1e-4f);
    // Measured against the peak, so a quiet recipe isn't failed for being quiet: a peak of 0.8
    // needs an rms above 0.064.
    EXPECT_GT(f.rms, 0.08f * r.peak) << "too quiet to hear over the game";
    EXPECT_LT(std::fabs(f.mean), 0.01f) << "offset from zero";
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // The first and last millisecond only rise from or fall to silence.
    EXPECT_LT(*std::max_element(s.begin(), s.begin() + 22, [](float a, float b) { return std::fabs(a) < std::fabs(b); }),
              0.5f * r.peak);
    // The last millisecond is about 44 samples.
    EXPECT_LT(Rms(s, f.seconds - 0.001f, f.seconds), 0.2f * r.peak);
    if (wavDir) {
      EXPECT_TRUE(Wav::Write(*clip, std::string(wavDir) + "/" + r.name + ".wav"));
    }
  }
}

// Compares every pair once. One clear difference in length, crossings or energy centre is enough.
TEST(Synth, ExampleKindsSoundDifferentFromEachOther) {
  auto recipes = test::ExampleRecipes();
  std::vector<Features> f;
  for (auto& r : recipes) f.push_back(Measure(Synth::RenderSamples(r)));
  // Apart means differing by more than a fifth of the larger value. Lengths of 0.5 s and 0.55 s
  // differ by 0.05, less than the 0.11 needed, so such a pair must differ in another measure.
  auto apart = [](float a, float b) { return std::fabs(a - b) > 0.2f * std::max(a, b); };
  for (std::size_t i = 0; i < f.size(); ++i)
    for (std::size_t j = i + 1; j < f.size(); ++j)
      EXPECT_TRUE(apart(f[i].seconds, f[j].seconds) || apart(f[i].crossingsPerSecond, f[j].crossingsPerSecond) ||
                  apart(f[i].energyCentre, f[j].energyCentre))
          << recipes[i].name << " and " << recipes[j].name << " are too alike";
}

TEST(Synth, VariantsOfAKindDifferButStayThatKind) {
  // Picked by position, so the name is checked next: reordering the examples should fail here and
  // not further down.
  SoundRecipe land = test::ExampleRecipes()[3];
  ASSERT_EQ(land.name, "land");
  auto variants = Synth::Variants(land, 3, 7);
  ASSERT_EQ(variants.size(), 3u);
  const Features plain = Measure(Synth::RenderSamples(land));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(variants[std::size_t(i)]->name(), "land_" + std::to_string(i + 1));
    Features f = Measure(variants[std::size_t(i)]->data());
    // The land recipe lasts 0.18 s and may vary by a tenth, so a variant may be 0.018 s longer or
    // shorter, plus a millisecond for rounding.
    EXPECT_NEAR(f.seconds, plain.seconds, plain.seconds * land.timeVariation + 1e-3f);
    EXPECT_NEAR(f.peak, land.peak, 1e-4f);
    // Looking only at earlier variants still covers each pair: 2 with 1, then 3 with 1 and 2.
    for (int j = 0; j < i; ++j) EXPECT_NE(variants[std::size_t(i)]->data(), variants[std::size_t(j)]->data());
  }
  // Seeds are the whole story: the same seed gives the same sound, another seed another.
  EXPECT_EQ(Synth::RenderSamples(land, 42), Synth::RenderSamples(land, 42));
  EXPECT_NE(Synth::RenderSamples(land, 42), Synth::RenderSamples(land, 43));
  EXPECT_EQ(Synth::Variants(land, 3, 7)[2]->data(), variants[2]->data());
}

// At 441 Hz a cycle is exactly 100 samples, and half a second should hold about 441 crossings. The
// tolerance of 30 a second allows for 15 more or fewer in that time.
TEST(Synth, OscillatorsPlayThePitchAskedFor) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    SCOPED_TRACE(int(w));
    auto s = Synth::RenderSamples(One({.wave = w, .startHz = 441, .length = 0.5f}));
    // A periodic wave crosses zero twice a cycle.
    EXPECT_NEAR(Measure(s).crossingsPerSecond, 882.0f, 30.0f);
  }
}

TEST(Synth, SweepsFiltersEnvelopesAndDelaysShapeTheSound) {
  // A sweep from 200 to 1600 Hz ends about three octaves above where it starts.
  auto sweep = Synth::RenderSamples(One({.startHz = 200, .endHz = 1600, .length = 0.6f}));
  // The first and the last tenth of a second.
  std::vector<float> head(sweep.begin(), sweep.begin() + 4410), tail(sweep.end() - 4410, sweep.end());
  // Three octaves in 0.6 s is half an octave per tenth if pitch rises evenly by ear. The two
  // windows then start 2.5 octaves apart, a ratio of about 5.7. A sweep that is linear in Hz would
  // give only about 4.7 and fail.
  EXPECT_GT(Measure(tail).crossingsPerSecond, 5.0f * Measure(head).crossingsPerSecond);

  // The same noise through a low-pass and a high-pass comes out dark and bright.
  Layer noise{.wave = Wave::Noise, .startHz = 0, .length = 0.3f};
  // Copies of one layer, so the filter is the only thing that differs between the two sounds.
  Layer dark = noise, bright = noise;
  dark.filter = Filter::LowPass;
  dark.cutoffHz = 400;
  bright.filter = Filter::HighPass;
  bright.cutoffHz = 6000;
  EXPECT_GT(Measure(Synth::RenderSamples(One(bright))).crossingsPerSecond,
            6.0f * Measure(Synth::RenderSamples(One(dark))).crossingsPerSecond);

  // Sustain 0 is a pluck: the tone has died away before its release.
  auto pluck = Synth::RenderSamples(
      One({.length = 0.4f, .envelope = {.attack = 0.002f, .decay = 0.2f, .sustain = 0.0f, .release = 0.05f}}));
  // The decay ends at 0.202 s and the release starts at 0.35 s, so the first window holds only the
  // sustain level.
  EXPECT_LT(Rms(pluck, 0.25f, 0.35f), 0.02f * Rms(pluck, 0.0f, 0.05f));

  // A layer's delay is silence before it; the sound lasts until its last layer ends.
  SoundRecipe late{.name = "late", .layers = {{.length = 0.1f, .delay = 0.2f}}};
  auto s = Synth::RenderSamples(late);
  EXPECT_NEAR(float(s.size()) / 44100.0f, 0.3f, 1e-3f);
  // Stops short of 0.2 s so that rounding can't let in the layer's first samples; the silence must
  // be exactly zero.
  EXPECT_EQ(Rms(s, 0.0f, 0.19f), 0.0f);
  EXPECT_GT(Rms(s, 0.22f, 0.28f), 0.1f);
}

TEST(Synth, LayersSumWithoutClippingAndEmptyRecipesAreSilent) {
  SoundRecipe stack{.name = "stack", .peak = 0.9f};
  // Eight full-gain squares from 220 to 1760 Hz would add up far beyond full scale if the sum were
  // not brought down to the peak.
  for (int i = 0; i < 8; ++i) stack.layers.push_back({.wave = Wave::Square, .startHz = 220.0f * float(i + 1), .gain = 1.0f});
  EXPECT_NEAR(Measure(Synth::RenderSamples(stack)).peak, 0.9f, 1e-4f);

  EXPECT_TRUE(Synth::RenderSamples({.name = "empty"}).empty());
  // Unlike the empty recipe this one has a layer, but nothing in it can be scaled up to the peak,
  // so it stays at zero.
  auto zero = Synth::RenderSamples(One({.length = 0.2f, .gain = 0.0f}));
  EXPECT_EQ(Measure(zero).peak, 0.0f);
}

// These tests read the log, which the harness provides; the Synth tests above need no fixture.
class AudioClipTest : public test::Harness {};

TEST_F(AudioClipTest, RejectsLayoutsNoDeviceCouldPlay) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    int channels, rate;
    bool ok;
  };
  // The first field is also the clip's name, by which its error is found in the log. No samples at
  // all is a valid clip, while three samples can't be shared between two channels.
  const Case cases[] = {
      {"mono", {0, 0.5f, -0.5f}, 1, 44100, true},
      {"stereo", {0, 0, 0.5f, 0.5f}, 2, 22050, true},
      {"empty", {}, 1, 44100, true},
      {"three channels", {0, 0, 0}, 3, 44100, false},
      {"odd stereo", {0, 0, 0}, 2, 44100, false},
      {"rate zero", {0}, 1, 0, false},
      {"not a number", {0, std::nanf("")}, 1, 44100, false},
      {"infinite", {INFINITY}, 1, 44100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case so that the count below belongs to this clip alone.
    ClearLog();
    AudioClipPtr clip = AudioClip::Create(c.what, c.samples, c.channels, c.rate);
    EXPECT_EQ(clip != nullptr, c.ok);
    EXPECT_EQ(CountLog(LogLevel::Error, c.what), c.ok ? 0 : 1);
  }
  auto stereo = AudioClip::Create("s", std::vector<float>(88200, 0.0f), 2, 44100);
  // Samples are counted per channel: 88200 values in stereo are 44100 samples, one second.
  EXPECT_EQ(stereo->samples(), 44100);
  EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
}

TEST_F(AudioClipTest, WavFileHoldsTheClipAsSixteenBitPcm) {
  auto clip = AudioClip::Create("w", {0.0f, 1.0f, -1.0f, 2.0f}, 1, 8000);
  test::TempFolder folder("wav");
  auto path = folder / "clip.wav";
  ASSERT_TRUE(Wav::Write(*clip, path.string()));
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), {});
  // A 44-byte header, then four samples of two bytes each.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  // The rate is stored low byte first: 8000 is 64 + 31 * 256.
  EXPECT_EQ(bytes[24] | bytes[25] << 8, 8000);
  // The cast brings the sign back: the bytes of -32767 first join up as 32769.
  auto sample = [&](int i) { return std::int16_t(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8); };
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767);  // out of range clamps rather than wrapping
  std::filesystem::remove(path);

  EXPECT_FALSE(Wav::Write(*clip, "/nonexistent-folder/x.wav"));
  EXPECT_EQ(CountLog(LogLevel::Error, "/nonexistent-folder/x.wav"), 1);
}

TEST_F(AudioClipTest, AClipMadeLaterRendersOnlyWhenNeededAndOnlyOnce) {
  // Atomic because one of the two renders happens on a worker thread. It is captured by reference,
  // so it must outlive that worker.
  std::atomic<int> made{0};
  const SoundRecipe land = test::ExampleRecipes()[3];
  auto make = [&made, land] {
    ++made;
    return Synth::RenderSamples(land, 5);
  };
  AudioClipPtr read = AudioClip::Later("read", make);
  AudioClipPtr prepared = AudioClip::Later("prepared", make);
  EXPECT_EQ(read->name(), "read");
  EXPECT_EQ(made, 0) << "nothing is rendered until something needs the samples";
  EXPECT_FALSE(read->ready());

  EXPECT_EQ(read->data(), Synth::RenderSamples(land, 5));  // made here, on the reading thread
  EXPECT_TRUE(read->ready());
  prepared->Prepare();  // made on a worker; reading waits for it
  // Asking again must not start a second render.
  prepared->Prepare();
  EXPECT_EQ(prepared->samples(), read->samples());
  read->data();
  // One render for each clip, however often it was prepared or read.
  EXPECT_EQ(made, 2);

  // Samples that break the rules leave the clip silent, with the reason in the log.
  AudioClipPtr broken = AudioClip::Later("broken", [] { return std::vector<float>{0.0f, NAN}; });
  // Bad samples only come to light on rendering, when the caller already holds the clip, so it
  // turns empty and not null.
  EXPECT_EQ(broken->samples(), 0);
  EXPECT_EQ(CountLog(LogLevel::Error, "broken"), 1);
  // A wrong channel count is known before rendering, so the clip is refused at once and make never
  // runs, as the unchanged count shows.
  EXPECT_EQ(AudioClip::Later("mono?", make, 3), nullptr);
  EXPECT_EQ(made, 2);
}
