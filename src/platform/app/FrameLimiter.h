// Paces a window's frames to a target rate by sleeping out the rest of each frame, so a menu
// that draws in two milliseconds does not draw five hundred times a second on a busy core.
#pragma once

#include <chrono>

namespace eng {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame is due, given the time now at the end of a frame. Frames keep an even
  // beat from one due time to the next; a frame that ran more than a whole period late starts
  // the beat again from now instead of rushing the following frames to catch up. A rate of 0
  // or less has no beat: the next frame is due at once.
  Clock::time_point Next(Clock::time_point now, int framesPerSecond);

  // Sleeps until the next frame is due.
  void Wait(int framesPerSecond);

  // Starts the beat at the start of the first frame, so that frame is on the beat like every
  // other rather than a whole period late (the fades of the boot count from it). Without it
  // the beat starts at the end of the first frame.
  void Start(Clock::time_point firstFrame);

 private:
  Clock::time_point due_{};
  bool beating_ = false;
};

}  // namespace eng
