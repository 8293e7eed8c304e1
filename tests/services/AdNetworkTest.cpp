// The ad network's settings as the --ads option reads them, and its answers as they follow
// from the settings and the seed alone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdNetwork.h"
#include "support/Harness.h"

namespace test {
namespace {

using eng::AdLoadOutcome;
using eng::AdNetworkSettings;

TEST(AdNetworkSettings, ReadsEveryKeyAndExpandsRepeatedScripts) {
  AdNetworkSettings s = AdNetworkSettings::FromJson(R"({
    "seed": 7, "latency": 1.5, "jitter": 0, "fillRate": 0.25, "rewardAfterHidden": true,
    "interstitial": {"loads": [{"repeat": 3, "of": ["nofill"]}, "error", "fill"], "displays": ["fail", "ok"]},
    "banner": {"fillRate": 1}
  })");
  EXPECT_TRUE(s.seedGiven);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FLOAT_EQ(s.latency, 1.5f);
  EXPECT_TRUE(s.rewardAfterHidden);
  EXPECT_FLOAT_EQ(s.rewarded.fillRate, 0.25f);  // the top-level rate, for every kind...
  EXPECT_FLOAT_EQ(s.banner.fillRate, 1.0f);     // ...unless the kind sets its own
  EXPECT_EQ(s.interstitial.loadScript, (std::vector<AdLoadOutcome>{AdLoadOutcome::NoFill, AdLoadOutcome::NoFill,
                                                                    AdLoadOutcome::NoFill, AdLoadOutcome::Error,
                                                                    AdLoadOutcome::Fill}));
  EXPECT_EQ(s.interstitial.displayFailScript, (std::vector<bool>{true, false}));
  EXPECT_FALSE(AdNetworkSettings::FromJson("{}").seedGiven);
}

TEST(AdNetworkSettings, BadSettingsAreRefusedNamingTheKey) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"fillRate": 2})", "\"fillRate\""},
      {R"({"latency": -1})", "\"latency\""},
      {R"({"seed": -3})", "\"seed\""},
      {R"({"interstitial": {"loads": ["maybe"]}})", "\"interstitial.loads\""},
      {R"({"rewarded": {"loads": [{"repeat": 100000, "of": ["fill"]}]}})", "\"rewarded.loads\""},
      {R"({"banner": {"displays": [true]}})", "\"banner.displays\""},
      {R"({"rewardAfterHidden": "yes"})", "\"rewardAfterHidden\""},
  };
  for (auto [text, expected] : cases) {
    try {
      AdNetworkSettings::FromJson(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << text << ": " << e.what();
    }
  }
  EXPECT_THROW(AdNetworkSettings::FromOption("/no/such/ads.json"), std::invalid_argument);
}

class AdNetwork : public Harness {
 protected:
  // Whether each of n loads fills, on a network with these settings, asked one after another.
  std::vector<bool> Fills(const AdNetworkSettings& s, int n) {
    auto fresh = std::make_unique<eng::World>();
    eng::AdMediation::Configure(s);
    eng::AdMediation::InitializeSdk();
    std::vector<bool> out;
    eng::AdMediation::rewarded().loaded.AddPersistentListener([&](const std::string&) { out.push_back(true); });
    eng::AdMediation::rewarded().loadFailed.AddPersistentListener([&](const std::string&, int) { out.push_back(false); });
    for (int frame = 0; frame < 60 * 60 && static_cast<int>(out.size()) < n; ++frame) {
      // A filled unit is shown and closed, so it can be loaded again.
      if (eng::AdMediation::IsRewardedAdReady("u")) eng::AdMediation::ShowRewardedAd("u");
      if (eng::AdMediation::onScreen().fullscreen) {
        eng::Input::PointerDown(eng::AdMediation::onScreen().closeButton.center());
        eng::Input::PointerUp(eng::AdMediation::onScreen().closeButton.center());
      }
      eng::AdMediation::LoadRewardedAd("u");
      fresh->Step(1.0f / 60.0f);
    }
    return out;
  }
};

TEST_F(AdNetwork, TheSameSettingsAndSeedGiveTheSameAnswers) {
  AdNetworkSettings s;
  s.initSeconds = 0.0f;
  s.closeAfterSeconds = 0.0f;
  s.latency = 0.05f;
  s.jitter = 0.1f;
  s.rewarded.fillRate = 0.5f;
  s.seed = 11;
  const std::vector<bool> first = Fills(s, 40);
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(Fills(s, 40), first);
  s.seed = 12;
  EXPECT_NE(Fills(s, 40), first);
  // About half fill: neither all nor none.
  const auto filled = std::count(first.begin(), first.end(), true);
  EXPECT_GT(filled, 8);
  EXPECT_LT(filled, 32);
  // A script answers the first loads, whatever the seed; the rate takes over after it.
  s.rewarded.loadScript = {AdLoadOutcome::NoFill, AdLoadOutcome::NoFill, AdLoadOutcome::Fill};
  s.rewarded.fillRate = 0.0f;
  EXPECT_EQ(Fills(s, 5), (std::vector<bool>{false, false, true, false, false}));
}

}  // namespace
}  // namespace test
