// A system that holds the app: the game gets no frame until it lets go, and every system hears
// when the hold begins and ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"

namespace test {
namespace {

struct Holder : eng::System {
  bool holding = false;
  int heldFrames = 0;
  std::vector<eng::InputEvent::Type> taken;
  bool HoldsApp() const override { return holding; }
  void HeldFrame(float) override {
    ++heldFrames;
    eng::Input::system().TakeQueued([this](const eng::InputEvent& e) { taken.push_back(e.type); });
  }
};

struct Listener : eng::System {
  std::vector<bool> heard;
  void OnHold(bool held) override { heard.push_back(held); }
};

struct Counter : eng::Behaviour {
  int updates = 0, waits = 0;
  void Update() override { ++updates; }
};

TEST_F(Harness, WhileASystemHoldsTheAppTheGameStandsStillAndResumesWhereItWas) {
  Holder& holder = world().GetSystem<Holder>();
  Listener& listener = world().GetSystem<Listener>();
  auto* counter = eng::GameObject::Create("Counter")->AddComponent<Counter>();
  counter->WaitRealtime(0.5f, [counter] { ++counter->waits; });
  Step(10);
  PressAt({5, 5});  // a finger down as the other screen takes over
  Step();
  ASSERT_TRUE(eng::Input::GetMouseButton(0));

  holder.holding = true;
  const int updates = counter->updates;
  const float time = eng::Time::time, real = eng::Time::unscaledTime;
  ReleaseAt({5, 5});
  Step(60);
  EXPECT_EQ(holder.heldFrames, 60);
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(counter->waits, 0);  // real-time waits stand too
  EXPECT_EQ(eng::Time::time, time);
  EXPECT_EQ(eng::Time::unscaledTime, real);
  EXPECT_EQ(holder.taken, (std::vector<eng::InputEvent::Type>{eng::InputEvent::Type::PointerUp}));

  holder.holding = false;
  Step();
  EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(counter->updates, updates + 1);
  EXPECT_FALSE(eng::Input::GetMouseButton(0));  // the finger lifted behind it is not held
  Step(30);
  EXPECT_EQ(counter->waits, 1);
}

}  // namespace
}  // namespace test
