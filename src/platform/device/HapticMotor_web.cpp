// A browser's haptics: its vibration call, a short buzz per impact, where the browser has one
// (phones' browsers mostly; elsewhere nothing happens).
#include <emscripten/emscripten.h>

#include "platform/device/Haptics.h"

namespace eng {
namespace {

// The impacts as buzzes: the motor gives length, not strength, so a harder impact buzzes longer.
int Milliseconds(HapticPattern p) {
  switch (p) {
    case HapticPattern::LightImpact: return 8;
    case HapticPattern::MediumImpact: return 15;
    case HapticPattern::HeavyImpact: return 30;
    case HapticPattern::RigidImpact: return 12;
  }
  return 10;
}

// Before the player's first touch the browser refuses, with a complaint: not asked then.
EM_JS(void, Vibrate, (int milliseconds), {
  var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
  if (typeof navigator.vibrate === "function" && active) navigator.vibrate(milliseconds);
});

class VibrationHapticPlayer : public HapticPlayer {
 public:
  void Play(HapticPattern pattern) override { Vibrate(Milliseconds(pattern)); }
};

}  // namespace

std::unique_ptr<HapticPlayer> DeviceHapticPlayer() { return std::make_unique<VibrationHapticPlayer>(); }

}  // namespace eng
