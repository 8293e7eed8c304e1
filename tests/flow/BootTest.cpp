// The boot component's once-per-process work and its survival across scene loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "FlowFixture.h"
#include "flow/Initialize.h"
#include "flow/SaveFormat.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace test {
namespace {

// Boots scenes that hold nothing but a boot component and steps the world frame by frame to see
// when its work is done. SetUp gives scenes 0 and 1 the same builder, so loading either one
// creates another component. The tests then read the outcome from the static Values, the save file
// and the boot's own flags.
class Boot : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    for (int scene : {0, 1})
      eng::SceneManager::Register(scene, scene == 0 ? "Boot" : "Game",
                                  [] { eng::GameObject::Create("Initialize")->AddComponent<Initialize>(); });
  }
  void TearDown() override {
    eng::SceneManager::ClearRegistry();
    FlowTest::TearDown();
  }
};

TEST_F(Boot, ReadsTheSaveAfterAShortPauseAndWritesItBack) {
  WriteBytes(SavePath(), SaveFormat::Serialize({true, 8, false, true, 12, false, 300}));
  world().LoadSceneNow(0);
  Step(6);  // 0.1 s
  // Level 0 is still the start value: the file is not read by 0.1 s, but is by nine frames, 0.15
  // s.
  EXPECT_EQ(Values::currentLevel, 0);
  Step(3);
  EXPECT_EQ(Values::currentLevel, 8);
  EXPECT_EQ(Values::gems, 300);
  EXPECT_TRUE(Initialize::scriptExists);
  EXPECT_EQ(ReadBytes(SavePath()).size(), 235u);
}

TEST_F(Boot, FirstRunLeavesADefaultSaveBehind) {
  world().LoadSceneNow(0);
  Step(10);
  StandardAssets::Data saved;
  std::string error;
  ASSERT_TRUE(SaveFormat::Deserialize(ReadBytes(SavePath()), saved, error)) << error;
  EXPECT_EQ(saved, (StandardAssets::Data{false, 0, true, true, 0, true, 0}));
}

TEST_F(Boot, TheFirstBootComponentSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
  world().LoadSceneNow(0);
  Step(10);
  Initialize* boot = world().FindObjectOfType<Initialize>();
  ASSERT_NE(boot, nullptr);
  // The Ref can tell later whether the object still lives, which the raw pointer cannot.
  eng::Ref<Initialize> first(boot);

  world().LoadSceneNow(1);
  Step(10);
  EXPECT_TRUE(first);
  EXPECT_EQ(world().FindObjectsOfType<Initialize>().size(), 1u);
}

TEST_F(Boot, HapticGateReopensAfterTheSpacingInRealTimeEvenWhenPaused) {
  world().LoadSceneNow(0);
  Step(10);
  Initialize::hapticReady = false;
  eng::Time::timeScale = 0.0f;
  // The spacing, hapticTime, is 0.125 s, which falls between the seventh frame and the eighth.
  Step(7);  // 0.117 s
  EXPECT_FALSE(Initialize::hapticReady);
  Step(1);  // 0.133 s
  EXPECT_TRUE(Initialize::hapticReady);
  eng::Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace test
