// The game's sound effects: callers name a kind of sound, and one of its variants plays at half
// volume, each kind resting at least 0.08 s after it played so a burst makes one sound.
//
// Muting is not done here: the sound option sets the listener volume (SA::Hide::Save).
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace eng {
class AudioSource;
}

class SoundScript : public eng::Behaviour {
 public:
  enum class SoundType : std::int32_t { Collect = 0, Build = 1, Die = 2, Win = 3, Land = 4, Gem = 5, Trampolin = 6 };
  static constexpr int soundTypeCount = 7;

  // One entry of the table: the variants of one kind.
  struct Sounds {
    std::string soundName;  // mirrors the kind's name, for reading the table
    SoundType sound = SoundType::Collect;
    std::vector<eng::AudioClipPtr> soundClip;
  };

  // One entry per kind, in kind order, starting with Collect: a kind's slot in the rest
  // timers is its number.
  std::vector<Sounds> sounds;

  // Plays one variant of the kind unless it is resting (or there is no sound component).
  static void PlaySound(SoundType type);
  // The variants of the first entry for the kind; empty when the table has none.
  static std::span<const eng::AudioClipPtr> GetClip(SoundType type);
  static const char* SoundTypeName(SoundType type);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Relabels every entry after the table was edited.
  void OnValidate();

  static constexpr float restTime = 0.08f;

 private:
  static inline SoundScript* scr = nullptr;

  eng::AudioSource* audioSource = nullptr;
  // Which variant plays is drawn from a sequence of its own: whether a sound can be heard
  // (not in a headless run) must never shift the numbers gameplay draws.
  std::minstd_rand variety{20240611u};
  // Per table slot: seconds rested so far, and whether the kind may play now.
  std::vector<float> playTime;
  std::vector<bool> canPlay;
};
