// The window's frame beat, on a clock the test moves itself.
#include <gtest/gtest.h>

#include "platform/app/FrameLimiter.h"

namespace test {
namespace {

using eng::FrameLimiter;
using std::chrono::microseconds;
using std::chrono::milliseconds;

double Ms(FrameLimiter::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FrameLimiter, FramesKeepAnEvenBeatWhateverEachOneTook) {
  FrameLimiter limiter;
  const FrameLimiter::Clock::time_point start{};
  auto due = limiter.Next(start + milliseconds(2), 60);
  EXPECT_NEAR(Ms(due - start), 2 + 1000.0 / 60, 0.01);
  // A slow frame and a quick one both end on the beat, a sixtieth of a second apart.
  const auto first = due;
  due = limiter.Next(first + milliseconds(12), 60);
  EXPECT_NEAR(Ms(due - first), 1000.0 / 60, 0.01);
  const auto second = due;
  due = limiter.Next(second + microseconds(500), 60);
  EXPECT_NEAR(Ms(due - second), 1000.0 / 60, 0.01);
}

TEST(FrameLimiter, AFrameLateByMoreThanAPeriodStartsTheBeatAgainInsteadOfRushing) {
  FrameLimiter limiter;
  const FrameLimiter::Clock::time_point start{};
  const auto due = limiter.Next(start, 60);
  // A hitch of 100 ms: the next frame still gets its full period.
  const auto late = due + milliseconds(100);
  EXPECT_NEAR(Ms(limiter.Next(late, 60) - late), 1000.0 / 60, 0.01);
}

TEST(FrameLimiter, ABeatStartedAtTheFirstFrameKeepsThatFrameOnIt) {
  FrameLimiter limiter;
  const FrameLimiter::Clock::time_point start{milliseconds(40)};
  limiter.Start(start);
  // The first frame took 9 ms: the second is due a period after the first began.
  EXPECT_NEAR(Ms(limiter.Next(start + milliseconds(9), 60) - start), 1000.0 / 60, 0.01);
  // A first frame longer than a period is a hitch like any other: a full period from its end.
  FrameLimiter slow;
  slow.Start(start);
  const auto late = start + milliseconds(70);
  EXPECT_NEAR(Ms(slow.Next(late, 60) - late), 1000.0 / 60, 0.01);
}

TEST(FrameLimiter, NoRateMeansNoWait) {
  FrameLimiter limiter;
  const FrameLimiter::Clock::time_point now{milliseconds(5)};
  for (int rate : {0, -1}) EXPECT_EQ(limiter.Next(now, rate), now);
  // And a rate given later starts a fresh beat.
  EXPECT_NEAR(Ms(limiter.Next(now, 30) - now), 1000.0 / 30, 0.01);
}

}  // namespace
}  // namespace test
