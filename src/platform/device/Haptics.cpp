// Haptic players and the running world's choice of one.
#include "platform/device/Haptics.h"

#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace eng {
namespace {

// Sends haptic requests to the one player owned by the running world's DeviceSystem. SetPlayer and
// Record replace that player, which destroys the previous one, so a reference from an earlier
// Record must not be used afterwards.
DeviceSystem& Here() { return World::Current().GetSystem<DeviceSystem>(); }

}  // namespace

const char* HapticPatternName(HapticPattern p) {
  switch (p) {
    case HapticPattern::LightImpact: return "light impact";
    case HapticPattern::MediumImpact: return "medium impact";
    case HapticPattern::HeavyImpact: return "heavy impact";
    case HapticPattern::RigidImpact: return "rigid impact";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "impact";
}

void RecordingHapticPlayer::Play(HapticPattern pattern) { played.push_back({pattern, Time::unscaledTime, Time::frameCount}); }

void Haptics::Play(HapticPattern pattern) {
  if (auto& player = Here().hapticPlayer) player->Play(pattern);
}

void Haptics::SetPlayer(std::unique_ptr<HapticPlayer> player) {
  // Stores a no-op player in place of null, so the slot stays filled.
  Here().hapticPlayer = player ? std::move(player) : std::make_unique<NullHapticPlayer>();
}

RecordingHapticPlayer& Haptics::Record() {
  auto recorder = std::make_unique<RecordingHapticPlayer>();
  RecordingHapticPlayer& ref = *recorder;
  Here().hapticPlayer = std::move(recorder);
  return ref;
}

}  // namespace eng
