// A sound emitter on a scene object: plays one-shots at its own volume.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  // 0..1; multiplies every one-shot of this source.
  float volume = 1.0f;

  // Plays the clip once from the start, on top of whatever else plays. The level heard is
  // volume x volumeScale x the listener volume, at most 1. A disabled or inactive source,
  // or a null clip, plays nothing and says so in the log.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
};

}  // namespace eng
