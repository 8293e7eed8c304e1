// Device queries, their overrides, the web-address gate and haptic players.
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "support/Harness.h"

using namespace eng;

// Checks device queries and their per-world overrides, which web addresses get opened, and how
// haptic pulses are recorded. Replaceable parts, an opener callback and a recording player, stand
// in for the browser and the hardware, so results can be read without a display.
class DeviceTest : public test::Harness {};

TEST_F(DeviceTest, OverridesPretendToBeAnotherDeviceForOneWorld) {
  EXPECT_EQ(Device::platform(), Application::platform);
  EXPECT_GT(Device::systemMemorySize(), 0);
  Device::OverridePlatform(RuntimePlatform::Android);
  Device::OverrideSystemMemorySize(1900);
  EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
  EXPECT_EQ(Device::systemMemorySize(), 1900);
  {
    // Overrides belong to a world, so those set on the fixture's world must not show through while
    // this one is current.
    World next;  // a new world is the real device again
    EXPECT_EQ(Device::platform(), Application::platform);
    EXPECT_NE(Device::systemMemorySize(), 1900);
  }
  // An empty optional removes the override and brings back the real platform.
  Device::OverridePlatform(std::nullopt);
  EXPECT_EQ(Device::platform(), Application::platform);
  EXPECT_EQ(Device::applicationVersion(), Application::version);
}

TEST_F(DeviceTest, OnlyWebAddressesWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The scheme may be in either case, but a host must follow it; other schemes, leading text,
  // spaces and line breaks are refused.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.COM/a?b=c#d", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"xterm -e sh", false},
      {"--help https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"", false},
  };
  std::vector<std::string> opened;
  // Returning true makes OpenURL's result depend on the address check alone.
  Device::SetUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Log and list are emptied for each case, so the counts below belong to one address.
    ClearLog();
    opened.clear();
    EXPECT_EQ(Device::OpenURL(c.url), c.ok);
    EXPECT_EQ(opened.size(), c.ok ? 1u : 0u);
    EXPECT_EQ(CountLog(LogLevel::Warning, "OpenURL refused"), c.ok ? 0 : 1);
  }
}

TEST_F(DeviceTest, WithoutADisplayNoBrowserOpensAndTheCallSaysSo) {
  ASSERT_FALSE(Device::hasDisplay());  // tests never start the video subsystem
  EXPECT_FALSE(Device::OpenURL("https://example.com"));
  EXPECT_EQ(CountLog(LogLevel::Info, "no display"), 1);

  Device::SetUrlOpener([](const std::string&) { return false; });  // a browser that failed
  EXPECT_FALSE(Device::OpenURL("https://example.com"));
}

TEST_F(DeviceTest, HapticPulsesReachTheWorldsPlayer) {
  Haptics::Play(HapticPattern::HeavyImpact);  // the desktop player: nothing, and no harm
  // Recording starts here, so the heavy pulse played before it is not in the list.
  RecordingHapticPlayer& rec = Haptics::Record();
  Haptics::Play(HapticPattern::MediumImpact);
  Step(2);
  Haptics::Play(HapticPattern::RigidImpact);
  ASSERT_EQ(rec.played.size(), 2u);
  EXPECT_EQ(rec.played[0].pattern, HapticPattern::MediumImpact);
  EXPECT_EQ(rec.played[1].pattern, HapticPattern::RigidImpact);
  // The two steps between the pulses show up as 2 frames and, at 60 frames a second, 2/60 s.
  EXPECT_EQ(rec.played[1].frame - rec.played[0].frame, 2);
  EXPECT_NEAR(rec.played[1].unscaledTime - rec.played[0].unscaledTime, 2.0f / 60.0f, 1e-5f);
  EXPECT_STREQ(HapticPatternName(HapticPattern::LightImpact), "light impact");
}
