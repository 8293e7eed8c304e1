// One-shot playback through the world's audio system.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

// Turns away a null clip first, as the disabled warning reads its name, then passes the sound to
// its world's AudioSystem.
void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject()->name + "': PlayOneShot with no clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + gameObject()->name + "' is disabled: '" + clip->name() + "' not played");
    return;
  }
  // Listener volume comes later: 0.5 scaled by 0.5 goes on as 0.25.
  gameObject()->world().GetSystem<AudioSystem>().PlayOneShot(clip, volume * volumeScale);
}

}  // namespace eng
