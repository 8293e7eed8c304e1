// The engine clock. The frame loop writes it; gameplay reads it like the engine's Time class.
#pragma once

#include <cstdint>

namespace eng {

class Time {
 public:
  // Scaled seconds of this frame (inside a fixed step: the fixed step length).
  static inline float deltaTime = 0.0f;
  // Real seconds of this frame, whatever the time scale.
  static inline float unscaledDeltaTime = 0.0f;
  // 1 runs game time normally, 0 pauses it (and with it every fixed step).
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  // A long frame never advances game time by more than this.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline float time = 0.0f;           // scaled seconds since start
  static inline float unscaledTime = 0.0f;   // real seconds since start
  static inline float fixedTime = 0.0f;      // game time of the last fixed step
  static inline std::int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 1.0f / 60.0f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = unscaledTime = fixedTime = 0.0f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace eng
