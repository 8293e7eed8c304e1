// The frame beat of a window.
#include "platform/app/FrameLimiter.h"

#include <thread>

namespace eng {

// Keeps a running due time: Wait asks Next when the next frame is due and sleeps only if that
// moment lies ahead.
FrameLimiter::Clock::time_point FrameLimiter::Next(Clock::time_point now, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    beating_ = false;
    return now;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  // At 50 frames per second the period is 20 ms: 15 ms late keeps the beat, 25 ms late restarts
  // it.
  if (!beating_ || now > due_ + period) due_ = now;
  beating_ = true;
  due_ += period;
  return due_;
}

void FrameLimiter::Start(Clock::time_point firstFrame) {
  due_ = firstFrame;
  beating_ = true;
}

void FrameLimiter::Wait(int framesPerSecond) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point due = Next(now, framesPerSecond);
  if (due > now) std::this_thread::sleep_until(due);
}

}  // namespace eng
