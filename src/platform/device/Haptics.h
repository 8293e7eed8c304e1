// Haptic impacts: the four taps gameplay and buttons ask for, played by whatever player the
// device has. Desktops have none (a no-op player), a phone's browser vibrates; tests install a
// recording one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

enum class HapticPattern { LightImpact, MediumImpact, HeavyImpact, RigidImpact };

const char* HapticPatternName(HapticPattern p);

class HapticPlayer {
 public:
  virtual ~HapticPlayer() = default;
  virtual void Play(HapticPattern pattern) = 0;
};

// What a desktop does with a haptic request: nothing. There is no motor to drive, and a
// plain vibration or a controller rumble would not be the same feel.
class NullHapticPlayer : public HapticPlayer {
 public:
  void Play(HapticPattern) override {}
};

// The player the device itself has: a phone browser's vibration on the web, none on a desktop.
std::unique_ptr<HapticPlayer> DeviceHapticPlayer();

class RecordingHapticPlayer : public HapticPlayer {
 public:
  struct Pulse {
    HapticPattern pattern;
    float unscaledTime;  // real time it played
    std::int64_t frame;
  };
  void Play(HapticPattern pattern) override;
  std::vector<Pulse> played;
};

class Haptics {
 public:
  // Plays an impact now through the running world's player.
  static void Play(HapticPattern pattern);
  // Replaces the running world's player (a null player stands for none).
  static void SetPlayer(std::unique_ptr<HapticPlayer> player);
  // Installs a recording player in the running world and returns it, for tests.
  static RecordingHapticPlayer& Record();
};

}  // namespace eng
