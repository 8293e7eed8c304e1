// Engine systems in the frame: created on first use, stepped in order, safe to create mid-step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"

using namespace eng;

namespace {

std::vector<int> stepped;

template <int N>
class Numbered : public System {
 public:
  void FixedStep(float) override { stepped.push_back(N); }
};

// Creates a handful of systems from inside its own fixed step, the way a contact handler
// may start a subsystem the first time it plays a sound.
class Spawner : public System {
 public:
  void FixedStep(float) override {
    stepped.push_back(0);
    World& w = World::Current();
    w.GetSystem<Numbered<1>>();
    w.GetSystem<Numbered<2>>();
    w.GetSystem<Numbered<3>>();
    w.GetSystem<Numbered<4>>();
    w.GetSystem<Numbered<5>>();
    w.GetSystem<Numbered<6>>();
    w.GetSystem<Numbered<7>>();
    w.GetSystem<Numbered<8>>();
  }
};

using Systems = test::Harness;

TEST_F(Systems, ASystemCreatedDuringAFixedStepJoinsThatStep) {
  stepped.clear();
  world().GetSystem<Spawner>();
  Step();
  EXPECT_EQ(stepped, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  stepped.clear();
  Step();
  EXPECT_EQ(stepped, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace

namespace {

std::vector<std::string> order;

class Watcher : public Behaviour {
 public:
  void OnDestroy() override { order.push_back("object destroyed"); }
};

class UnloadListener : public System {
 public:
  void OnSceneUnloading() override { order.push_back("unloading"); }
};

TEST(SystemTeardown, SystemsHearTheUnloadBeforeTheWorldDestroysItsObjects) {
  order.clear();
  {
    World world;
    world.GetSystem<UnloadListener>();
    GameObject::Create("watched")->AddComponent<Watcher>();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"unloading", "object destroyed"}));
}

}  // namespace
