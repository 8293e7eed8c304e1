// Sound effects: the table lookup, the one-shot play and the per-kind rest timers.
#include "world/SoundScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void SoundScript::Start() {
  scr = this;
  audioSource = gameObject()->GetComponent<eng::AudioSource>();
  // Where someone can hear them, the sounds are made now on worker threads, so the first
  // pickup is not silent; elsewhere they are never made.
  const auto* audio = gameObject()->world().FindSystem<eng::AudioSystem>();
  if (audio && audio->deviceOpen())
    for (const Sounds& s : sounds)
      for (const eng::AudioClipPtr& clip : s.soundClip)
        if (clip) clip->Prepare();
  // Every kind starts resting, so nothing plays in the scene's first 0.08 s.
  playTime.assign(sounds.size(), 0.0f);
  canPlay.assign(sounds.size(), false);
}

void SoundScript::OnDestroy() {
  // The next scene's component registers itself; until then there is nothing to play on.
  if (scr == this) scr = nullptr;
}

void SoundScript::PlaySound(SoundType type) {
  if (!scr) return;
  auto slot = static_cast<std::size_t>(type);
  if (slot >= scr->canPlay.size() || !scr->canPlay[slot]) return;
  std::span<const eng::AudioClipPtr> clips = GetClip(type);
  // A kind without clips plays nothing; it still rests, like a kind that played.
  if (!clips.empty() && scr->audioSource)
    scr->audioSource->PlayOneShot(clips[scr->variety() % clips.size()], 0.5f);
  scr->canPlay[slot] = false;
}

std::span<const eng::AudioClipPtr> SoundScript::GetClip(SoundType type) {
  if (!scr) return {};
  for (const Sounds& s : scr->sounds)
    if (s.sound == type) return s.soundClip;
  return {};
}

void SoundScript::Update() {
  for (std::size_t i = 0; i < canPlay.size(); ++i) {
    if (canPlay[i]) continue;
    playTime[i] += eng::Time::deltaTime;
    if (playTime[i] >= restTime) {
      canPlay[i] = true;
      playTime[i] = 0.0f;
    }
  }
}

void SoundScript::OnValidate() {
  for (Sounds& s : sounds) s.soundName = SoundTypeName(s.sound);
}

const char* SoundScript::SoundTypeName(SoundType type) {
  switch (type) {
    case SoundType::Collect: return "Collect";
    case SoundType::Build: return "Build";
    case SoundType::Die: return "Die";
    case SoundType::Win: return "Win";
    case SoundType::Land: return "Land";
    case SoundType::Gem: return "Gem";
    case SoundType::Trampolin: return "Trampolin";
  }
  return "";
}
