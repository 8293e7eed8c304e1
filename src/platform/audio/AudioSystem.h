// The world's sound output: mixes one-shots through SDL_mixer when a sound device is open,
// and stays silent otherwise (headless runs, CI, machines without sound), keeping in both
// cases a record of what was played so tests can listen without ears.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

namespace eng {

// One one-shot as it was started.
struct OneShotRecord {
  AudioClipPtr clip;
  float volume = 0.0f;  // what was heard: source volume x scale x listener volume, 0..1
  float time = 0.0f;    // game time (Time::time) when it started
  std::int64_t frame = 0;

  const std::string& clipName() const { return clip->name(); }
};

class AudioSystem : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Opens the default sound device. False, and silent from then on, when none opens; the
  // reason goes to the log. The app calls this in its window mode only, so headless and
  // offscreen runs never touch a device.
  bool OpenDevice();
  bool deviceOpen() const;

  // Starts a one-shot at a level before the listener's (clamped to 0..1).
  void PlayOneShot(const AudioClipPtr& clip, float volume);

  // The game's sound stops behind another screen (a full-screen ad) and goes on after it.
  void OnHold(bool held) override;

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float value);

  // The most recent one-shots, oldest first. The record keeps at most the last 512 (it
  // drops the older half when full), enough for any test and bounded for long runs.
  const std::vector<OneShotRecord>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  // Every one-shot since the system started, including those the record dropped.
  std::int64_t playCount() const { return playCount_; }

 private:
  class Mixer;

  float listenerVolume_ = 1.0f;
  std::vector<OneShotRecord> played_;
  std::int64_t playCount_ = 0;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace eng
