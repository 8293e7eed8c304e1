// One-shot mixing: clips converted once to the device's format, voices on SDL_mixer
// channels, the listener volume as the mixer's master volume.
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

constexpr std::size_t kRecordLimit = 512;
constexpr int kVoices = 24;

int MixerLevel(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

float Sanitise(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

// The open device and the clips converted for it. Everything here runs on the main thread;
// SDL_mixer does the mixing on its own audio thread.
class AudioSystem::Mixer {
 public:
  static std::unique_ptr<Mixer> Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("no sound: ") + SDL_GetError());
      return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Warning(std::string("no sound device: ") + Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    auto mixer = std::unique_ptr<Mixer>(new Mixer);
    Mix_QuerySpec(&mixer->rate_, &mixer->format_, &mixer->channels_);
    Mix_AllocateChannels(kVoices);
    Log::Info("sound: " + std::string(SDL_GetCurrentAudioDriver()) + ", " + std::to_string(mixer->rate_) + " Hz");
    return mixer;
  }

  ~Mixer() {
    Mix_HaltChannel(-1);
    for (Converted& c : converted_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void SetMaster(float volume) { Mix_MasterVolume(MixerLevel(volume)); }
  // Paused voices keep their place and go on from it.
  void Pause(bool paused) { paused ? Mix_Pause(-1) : Mix_Resume(-1); }

  void Play(const AudioClipPtr& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // A free voice, or else the oldest one gives way: a new sound matters more than the
    // tail of an old one.
    int voice = -1;
    for (int i = 0; i < kVoices && voice < 0; ++i)
      if (!Mix_Playing(i)) voice = i;
    if (voice < 0) {
      voice = std::max(0, Mix_GroupOldest(-1));
      Mix_HaltChannel(voice);
    }
    Mix_Volume(voice, MixerLevel(volume));
    if (Mix_PlayChannel(voice, chunk, 0) < 0) Log::Warning("sound '" + clip->name() + "': " + Mix_GetError());
  }

 private:
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    const AudioClip* key = nullptr;
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  Mixer() = default;

  // Converts a clip the first time it plays and keeps the result; a clip that is gone
  // frees its slot for the next new one.
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    Converted* spare = nullptr;
    for (Converted& c : converted_) {
      if (c.key == clip.get() && !c.clip.expired()) return c.chunk;
      if (c.clip.expired() && !spare) spare = &c;
    }
    // A clip still being made plays nothing this time; the frame does not wait for it.
    if (!clip->ready()) {
      clip->Prepare();
      return nullptr;
    }
    if (clip->samples() == 0) return nullptr;
    Converted fresh;
    fresh.clip = clip;
    fresh.key = clip.get();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                          format_, static_cast<Uint8>(channels_), rate_) < 0) {
      Log::Warning("sound '" + clip->name() + "' cannot be converted: " + SDL_GetError());
      return nullptr;
    }
    const std::size_t bytes = clip->data().size() * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    fresh.pcm.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(fresh.pcm.data(), clip->data().data(), bytes);
    cvt.buf = fresh.pcm.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("sound '" + clip->name() + "' cannot be converted: " + SDL_GetError());
      return nullptr;
    }
    fresh.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    fresh.chunk = Mix_QuickLoad_RAW(fresh.pcm.data(), static_cast<Uint32>(fresh.pcm.size()));
    if (!fresh.chunk) return nullptr;
    if (spare) {
      Mix_FreeChunk(spare->chunk);  // halts any voice still on it
      *spare = std::move(fresh);
      return spare->chunk;
    }
    converted_.push_back(std::move(fresh));
    return converted_.back().chunk;
  }

  int rate_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::vector<Converted> converted_;
};

AudioSystem::AudioSystem() { played_.reserve(kRecordLimit); }

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
  if (!mixer_) {
    mixer_ = Mixer::Open();
    if (mixer_) mixer_->SetMaster(listenerVolume_);
  }
  return mixer_ != nullptr;
}

bool AudioSystem::deviceOpen() const { return mixer_ != nullptr; }

void AudioSystem::SetListenerVolume(float value) {
  listenerVolume_ = Sanitise(value);
  if (mixer_) mixer_->SetMaster(listenerVolume_);
}

void AudioSystem::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (!clip) return;
  volume = Sanitise(volume);
  if (played_.size() == kRecordLimit)
    played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
  played_.push_back({clip, volume * listenerVolume_, Time::time, Time::frameCount});
  ++playCount_;
  if (mixer_) mixer_->Play(clip, volume);
}

void AudioSystem::OnHold(bool held) {
  if (mixer_) mixer_->Pause(held);
}

float AudioListener::volume() {
  return World::HasCurrent() ? World::Current().GetSystem<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
  if (!World::HasCurrent()) {
    Log::Warning("AudioListener.SetVolume with no running world: ignored");
    return;
  }
  World::Current().GetSystem<AudioSystem>().SetListenerVolume(value);
}

}  // namespace eng
