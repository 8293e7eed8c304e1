// Scene loads: replacement, the held-back background load, objects that survive loads.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// Loads small registered scenes and counts, through the marker each one holds, how many objects a
// load has destroyed. LoadSceneNow acts at once, while the other loads take effect during a Step,
// so checks placed before and after the Step see the old and the new scene.
int destroyed = 0;

class Marker : public Behaviour {
 public:
  void OnDestroy() override { ++destroyed; }
};

class Scenes : public test::Harness {
 protected:
  // The registry and the counter are static, so both are cleared before each test registers its
  // two scenes.
  void SetUp() override {
    Harness::SetUp();
    destroyed = 0;
    SceneManager::ClearRegistry();
    SceneManager::Register(0, "Boot", [] { GameObject::Create("boot")->AddComponent<Marker>(); });
    SceneManager::Register(1, "Game", [] { GameObject::Create("game")->AddComponent<Marker>(); });
  }
  void TearDown() override {
    Harness::TearDown();
    SceneManager::ClearRegistry();
  }
};

TEST_F(Scenes, LoadSceneReplacesTheActiveSceneAtTheEndOfTheFrame) {
  world().LoadSceneNow(0);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  SceneManager::LoadScene(1);
  EXPECT_NE(GameObject::Find("boot"), nullptr) << "the old scene stays for the rest of the frame";
  Step();
  EXPECT_EQ(GameObject::Find("boot"), nullptr);
  EXPECT_NE(GameObject::Find("game"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  // Only the boot marker is gone; the game scene's own is alive.
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Scenes, BackgroundLoadHoldsAtExactlyPointNineUntilAllowed) {
  world().LoadSceneNow(0);
  auto op = SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  // Many more frames than needed, to show that progress stays put and the old scene remains
  // active.
  Step(30);
  EXPECT_EQ(op->progress, 0.9f);  // exact: callers compare for equality
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_NE(GameObject::Find("game"), nullptr);
}

TEST_F(Scenes, DontDestroyOnLoadSurvivesReloads) {
  world().LoadSceneNow(0);
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("child", &keeper->transform());
  child->AddComponent<Marker>();
  DontDestroyOnLoad(child);  // marks the whole tree, from its root
  Ref<GameObject> ref(keeper);
  // The first pass replaces boot, the next two each replace the game scene loaded before, and the
  // last game scene is still there: 1 + 2 = 3.
  for (int i = 0; i < 3; ++i) {
    SceneManager::LoadScene(1);
    Step();
  }
  EXPECT_TRUE(ref);
  EXPECT_EQ(destroyed, 3);  // boot once, game twice; never the keeper's marker
}

TEST_F(Scenes, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
  world().LoadSceneNow(0);
  // No scene is registered under 7, so the request must leave index 0 active and log one error
  // that names the number.
  SceneManager::LoadScene(7);
  Step();
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  EXPECT_EQ(CountLog(LogLevel::Error, "7"), 1);
}

}  // namespace
