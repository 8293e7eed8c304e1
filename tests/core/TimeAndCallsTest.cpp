// Game time, real time, delayed calls by name and events.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// Checks the clock, delayed calls, events and random numbers by driving a harness world frame by
// frame. Caller registers a method by name and counts both its runs and its fixed steps, so tests
// read elapsed game time from those counters. Frames last 1/60 s unless a test passes another
// length, and changing the time scale separates game time from real time.
class Caller : public Behaviour {
 public:
  int pings = 0;
  int fixedSteps = 0;
  void Awake() override { RegisterMethod("Ping", [this] { ++pings; }); }
  void FixedUpdate() override { ++fixedSteps; }
};

using TimeAndCalls = test::Harness;

TEST_F(TimeAndCalls, DeltaTimeIsScaledAndCapped) {
  Time::timeScale = 0.5f;
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
  Time::timeScale = 1.0f;
  Step(1, 2.0f);  // a stall: game time advances by the cap only
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  EXPECT_EQ(Time::frameCount, 2);
}

TEST_F(TimeAndCalls, OneFixedStepPerFrameAtTheFixedRateAndNoneWhilePaused) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  Step(1);  // Start
  Step(60);
  EXPECT_EQ(c->fixedSteps, 60);
  // Each 1/30 s frame holds two 1/60 s fixed steps, so 10 frames add 20 to the 60 already counted.
  Step(10, 1.0f / 30.0f);
  EXPECT_EQ(c->fixedSteps, 80);
  Time::timeScale = 0.0f;
  Step(30);
  EXPECT_EQ(c->fixedSteps, 80);
}

TEST_F(TimeAndCalls, InvokeCountsGameTimeWhileRealTimeWaitsGoOn) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  bool waited = false;
  c->Invoke("Ping", 0.5f);
  c->WaitRealtime(0.5f, [&] { waited = true; });
  Time::timeScale = 0.0f;
  Step(60);  // one real second, no game time
  EXPECT_EQ(c->pings, 0);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  EXPECT_TRUE(waited);
  Time::timeScale = 1.0f;
  // 29 frames are about 0.483 s, just short of the 0.5 s delay; two more reach about 0.517 s, so
  // the check doesn't hang on rounding at exactly 30 frames.
  Step(29);
  EXPECT_EQ(c->pings, 0);
  Step(2);
  EXPECT_EQ(c->pings, 1);
  EXPECT_FALSE(c->IsInvoking("Ping"));
}

TEST_F(TimeAndCalls, CancelInvokeAndDestroyedTargetsSkipTheCall) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  c->Invoke("Ping", 0.1f);
  c->CancelInvoke("Ping");
  Step(20);
  EXPECT_EQ(c->pings, 0);

  auto* d = GameObject::Create("d")->AddComponent<Caller>();
  bool ran = false;
  d->Invoke("Ping", 0.1f);
  d->WaitRealtime(0.1f, [&] { ran = true; });
  // The registered call captures a raw this, so it must die with its object. The counter can't be
  // read after the destroy, hence the local flag.
  Destroy(d->gameObject());
  Step(20);  // must not touch the freed behaviour
  EXPECT_FALSE(ran);
}

TEST_F(TimeAndCalls, InvokeOfAnUnknownMethodWarns) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  c->Invoke("Nope", 0.0f);
  EXPECT_EQ(CountLog(LogLevel::Warning, "Nope"), 1);
}

TEST_F(TimeAndCalls, RepeatedInvokeRunsEachPeriod) {
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  c->InvokeRepeating("Ping", 0.0f, 0.25f);
  // 59 frames end at about 0.983 s, before a fifth call would fall due at 1 s.
  Step(59);
  EXPECT_EQ(c->pings, 4);  // at 0, 0.25, 0.5 and 0.75 s
}

TEST_F(TimeAndCalls, RemoveAllListenersKeepsSceneBoundOnes) {
  Event<> e;
  int bound = 0, runtime = 0;
  e.AddPersistentListener([&] { ++bound; });
  e.AddListener([&] { ++runtime; });
  e.Invoke();
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(e.runtimeListenerCount(), 0);
}

TEST_F(TimeAndCalls, RandomRangesHoldTheirBoundsAndRepeatWithTheSeed) {
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    // The integer upper bound is exclusive, so 4 is the largest value from Range(2, 5); 2000 draws
    // make missing either end practically impossible.
    sawMin |= v == 2;
    sawMaxMinusOne |= v == 4;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);

  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 10; ++i) v.push_back(Random::Range(0.0f, 100.0f));
    return v;
  };
  Random::InitState(7);
  auto first = draw();
  Random::InitState(7);
  EXPECT_EQ(draw(), first);
}

}  // namespace
