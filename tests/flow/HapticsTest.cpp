// The haptic gate: availability by platform, the player's switch, and pulse spacing in real time.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/device/Haptics.h"

namespace test {
namespace {

using eng::HapticPattern;
using eng::RuntimePlatform;

// Tests that need a running gate call Boot first and then send requests through SA::PlayHaptic.
// The availability test needs no scene and calls the check directly.
class Haptic : public FlowTest {
 protected:
  // A device of the given kind with the boot component of a boot scene running its gate timer.
  eng::RecordingHapticPlayer& Boot(RuntimePlatform platform) {
    // The platform and the recorder are set before the scene loads, because availability is
    // decided during the ten frames stepped below.
    eng::Device::OverridePlatform(platform);
    eng::RecordingHapticPlayer& player = eng::Haptics::Record();
    eng::SceneManager::Register(0, "Boot", [] { eng::GameObject::Create("Initialize")->AddComponent<Initialize>(); });
    world().LoadSceneNow(0);
    Step(10);  // past the boot's pause: availability is known
    return player;
  }
  void TearDown() override {
    // The Boot scene would otherwise stay registered for the next test.
    eng::SceneManager::ClearRegistry();
    FlowTest::TearDown();
  }
};

TEST_F(Haptic, AvailableOnAndroidOnlyNeverOnThisDesktopAndUndecidedOnIos) {
  const std::pair<RuntimePlatform, bool> cases[] = {
      {RuntimePlatform::Android, true},      {RuntimePlatform::IPhonePlayer, false},
      {RuntimePlatform::LinuxPlayer, false}, {RuntimePlatform::WindowsPlayer, false},
      {RuntimePlatform::OSXPlayer, false},
  };
  for (auto [platform, available] : cases) {
    // Android runs first and leaves the flag true. Without this reset, a check that writes nothing
    // would carry that true into the iPhone case.
    Values::hapticAvailable = false;
    eng::Device::OverridePlatform(platform);
    SA::Hide::IsHapticAvailable();
    EXPECT_EQ(Values::hapticAvailable, available) << static_cast<int>(platform);
  }
}

TEST_F(Haptic, RequestsCloserThanTheSpacingAreDroppedNotDelayed) {
  auto& player = Boot(RuntimePlatform::Android);
  ASSERT_TRUE(Values::hapticAvailable);
  SA::PlayHaptic(HapticPattern::MediumImpact);
  Step(3);  // 0.05 s
  SA::PlayHaptic(HapticPattern::HeavyImpact);
  ASSERT_EQ(player.played.size(), 1u);
  EXPECT_EQ(player.played[0].pattern, HapticPattern::MediumImpact);
  // Fifteen frames, 0.25 s, have now passed since the first pulse, so a request that was merely
  // postponed would have shown up.
  Step(12);  // the dropped one never comes
  EXPECT_EQ(player.played.size(), 1u);

  SA::PlayHaptic(HapticPattern::RigidImpact);
  // Together with the drop after 0.05 s above, this puts the spacing between 0.05 s and 0.2 s.
  Step(12);  // 0.2 s
  SA::PlayHaptic(HapticPattern::LightImpact);
  ASSERT_EQ(player.played.size(), 3u);
  EXPECT_EQ(player.played[1].pattern, HapticPattern::RigidImpact);
  EXPECT_EQ(player.played[2].pattern, HapticPattern::LightImpact);
}

TEST_F(Haptic, SwitchedOffByThePlayerNothingPlaysAndTheGateStaysOpen) {
  auto& player = Boot(RuntimePlatform::Android);
  Values::hapticOn = false;
  SA::PlayHaptic(HapticPattern::MediumImpact);
  EXPECT_TRUE(player.played.empty());
  // A refused request must not close the gate, or the next one would be dropped for spacing.
  EXPECT_TRUE(Initialize::hapticReady);
  Values::hapticOn = true;
  SA::PlayHaptic(HapticPattern::MediumImpact);  // at once: nothing was spent
  EXPECT_EQ(player.played.size(), 1u);
}

TEST_F(Haptic, OnThisDesktopNoPulseEverPlays) {
  auto& player = Boot(RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Values::hapticAvailable);
  // The five requests spread over 50 frames, about 0.83 s, so spacing alone cannot explain the
  // silence.
  for (int i = 0; i < 5; ++i) {
    SA::PlayHaptic(HapticPattern::HeavyImpact);
    Step(10);
  }
  EXPECT_TRUE(player.played.empty());
  EXPECT_TRUE(Initialize::hapticReady);
}

}  // namespace
}  // namespace test
