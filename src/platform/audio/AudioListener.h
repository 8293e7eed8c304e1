// The ears of the scene: one global volume, 0..1, over every sound that plays.
#pragma once

namespace eng {

class AudioListener {
 public:
  // The running world's listener volume (1 when no world runs).
  static float volume();
  // Clamped to 0..1 (a value that is not a number counts as 0). Sounds already playing
  // follow at once, so the sound switch mutes mid-sound.
  static void SetVolume(float value);
};

}  // namespace eng
