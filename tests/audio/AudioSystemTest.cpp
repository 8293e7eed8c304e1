// One-shots through the world's audio system: the levels heard, the record tests read, and
// real mixing on SDL's dummy sound device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"

using namespace eng;

namespace {

class Audio : public test::Harness {
 protected:
  AudioSource* MakeSource(float volume = 1.0f) {
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->volume = volume;
    return src;
  }
  AudioSystem& audio() { return world().GetSystem<AudioSystem>(); }

  AudioClipPtr beep = AudioClip::Create("beep", std::vector<float>(4410, 0.25f));
};

}  // namespace

TEST_F(Audio, ListenerVolumeScalesEveryOneShot) {
  struct Case {
    float source, scale, listener, heard;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 1.0f},   {0.8f, 0.5f, 1.0f, 0.4f},  {1.0f, 0.5f, 0.5f, 0.25f},
      {1.0f, 0.5f, 0.0f, 0.0f},   // the sound switch off: every one-shot at zero
      {1.0f, 3.0f, 0.5f, 0.5f},   // louder than full is full, then the listener
      {1.0f, 1.0f, 7.0f, 1.0f},   {1.0f, 1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, std::nanf(""), 0.0f},
      {1.0f, -2.0f, 1.0f, 0.0f},
  };
  AudioSource* src = MakeSource();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " x " << c.scale << " x " << c.listener);
    src->volume = c.source;
    AudioListener::SetVolume(c.listener);
    audio().ClearPlayed();
    src->PlayOneShot(beep, c.scale);
    ASSERT_EQ(audio().played().size(), 1u);
    EXPECT_NEAR(audio().played()[0].volume, c.heard, 1e-6f);
    EXPECT_EQ(audio().played()[0].clipName(), "beep");
  }
}

TEST_F(Audio, RecordTellsWhenEachOneShotStarted) {
  AudioSource* src = MakeSource();
  Step(3);
  src->PlayOneShot(beep, 0.5f);
  src->PlayOneShot(beep, 0.5f);
  Step(2);
  src->PlayOneShot(beep);
  auto& played = audio().played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].frame, played[1].frame);
  EXPECT_EQ(played[2].frame, played[0].frame + 2);
  EXPECT_NEAR(played[2].time - played[0].time, 2.0f / 60.0f, 1e-5f);
}

TEST_F(Audio, DisabledSourcesAndMissingClipsPlayNothing) {
  AudioSource* off = MakeSource();
  off->SetEnabled(false);
  off->PlayOneShot(beep);
  AudioSource* hidden = MakeSource();
  hidden->gameObject()->SetActive(false);
  hidden->PlayOneShot(beep);
  MakeSource()->PlayOneShot(nullptr);
  EXPECT_TRUE(audio().played().empty());
  EXPECT_EQ(CountLog(LogLevel::Warning, "disabled"), 2);
  EXPECT_EQ(CountLog(LogLevel::Warning, "no clip"), 1);
}

TEST_F(Audio, RecordStaysBoundedOverALongRun) {
  AudioSource* src = MakeSource();
  for (int i = 0; i < 1500; ++i) src->PlayOneShot(i == 1499 ? AudioClip::Create("last", {0.1f}) : beep);
  EXPECT_LE(audio().played().size(), 512u);
  EXPECT_GE(audio().played().size(), 256u);
  EXPECT_EQ(audio().played().back().clipName(), "last");
  EXPECT_EQ(audio().playCount(), 1500);
}

TEST_F(Audio, WithoutADeviceEverythingStillRecordsSilently) {
  EXPECT_FALSE(audio().deviceOpen());  // only the app's window mode opens one
  MakeSource()->PlayOneShot(beep);
  EXPECT_EQ(audio().played().size(), 1u);
}

TEST_F(Audio, EachWorldStartsAtFullVolume) {
  AudioListener::SetVolume(0.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  {
    World next;
    EXPECT_EQ(AudioListener::volume(), 1.0f);
  }
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

// The dummy driver runs SDL's audio thread at real-time pace with no hardware, so this
// exercises the real mixer: conversion, voices, and the listener as master volume.
class AudioDevice : public Audio {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::SetUp();
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    Audio::TearDown();
    unsetenv("SDL_AUDIODRIVER");
  }

  // Loudest sample of the mixed output over the next few mixer buffers, 0..1. Counting
  // buffers rather than waiting a fixed time keeps this steady on a busy machine.
  static float LoudestMixed(int buffers, int skip = 0) {
    static std::atomic<int> loudest, seen, skipping;
    loudest = 0;
    seen = 0;
    skipping = skip;
    Mix_SetPostMix(
        [](void*, Uint8* stream, int len) {
          if (skipping > 0) {
            --skipping;
            return;
          }
          auto* s = reinterpret_cast<Sint16*>(stream);
          int peak = loudest.load();
          for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
          loudest = peak;
          ++seen;
        },
        nullptr);
    for (int waited = 0; seen < buffers && waited < 5000; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Mix_SetPostMix(nullptr, nullptr);
    return float(loudest.load()) / 32767.0f;
  }
};

TEST_F(AudioDevice, MixesOneShotsAtTheLevelHeard) {
  ASSERT_TRUE(audio().OpenDevice()) << "the dummy sound driver should always open";
  AudioClipPtr hum = Synth::Render({.name = "hum", .layers = {{.startHz = 440, .length = 2.0f,
                                                                .envelope = {.sustain = 1.0f}}}, .peak = 0.8f});
  AudioListener::SetVolume(0.5f);
  MakeSource(1.0f)->PlayOneShot(hum, 1.0f);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  EXPECT_NEAR(LoudestMixed(6), 0.4f, 0.05f);

  // Muting takes hold of a sound already playing (the 2 s hum is far from over).
  AudioListener::SetVolume(0.0f);
  EXPECT_LT(LoudestMixed(6, 1), 0.01f);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioDevice, ManyOverlappingOneShotsReuseTheOldestVoice) {
  ASSERT_TRUE(audio().OpenDevice());
  AudioSource* src = MakeSource();
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < 40; ++i) clips.push_back(AudioClip::Create(std::to_string(i), std::vector<float>(44100, 0.1f)));
  for (auto& clip : clips) src->PlayOneShot(clip);
  EXPECT_EQ(Mix_Playing(-1), 24);
  EXPECT_EQ(audio().played().size(), 40u);
}

TEST_F(AudioDevice, AClipStillBeingMadeIsSilentOnceAndPlaysWhenReady) {
  ASSERT_TRUE(audio().OpenDevice());
  AudioClipPtr later = Synth::Later({.name = "later", .layers = {{.startHz = 440, .length = 0.5f}}});
  AudioSource* src = MakeSource();
  src->PlayOneShot(later);
  EXPECT_EQ(Mix_Playing(-1), 0) << "the frame does not wait for the synthesiser";
  EXPECT_EQ(audio().played().size(), 1u) << "it is still recorded as played";
  later->data();  // waits for the worker the first play started
  ASSERT_TRUE(later->ready());
  src->PlayOneShot(later);
  EXPECT_EQ(Mix_Playing(-1), 1);
}
