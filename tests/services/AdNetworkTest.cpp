// The ad network's settings as the --ads option reads them, and its answers as they follow
// from the settings and the seed alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdNetwork.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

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


std::string Refusal(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(accepted)";
}

// Repeated groups of repeated groups multiply: the written-out list is capped, and so is how
// deep they nest, however short the text.
TEST(AdNetworkSettings, ScriptsAreCappedAtTheirLengthAndDepth) {
  auto loads = [](const std::string& list) { return R"({"rewarded": {"loads": )" + list + "}}"; };
  auto repeat = [](int n, const std::string& of) { return R"({"repeat": )" + std::to_string(n) + R"(, "of": )" + of + "}"; };
  const std::string fill = R"(["fill"])";
  EXPECT_EQ(AdNetworkSettings::FromJson(loads("[" + repeat(100, "[" + repeat(100, fill) + "]") + "]")).rewarded.loadScript.size(),
            AdNetworkSettings::kMaxScriptLength);
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromJson(loads("[" + repeat(100, "[" + repeat(100, fill) + "]") + ", \"fill\"]")); })
                .find("the list comes to more than 10000 answers"),
            std::string::npos);
  const std::string threeDeep = repeat(10000, "[" + repeat(10000, "[" + repeat(10000, fill) + "]") + "]");
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromJson(loads("[" + threeDeep + "]")); }).find("\"rewarded.loads\": the list comes to more than"),
            std::string::npos);
  std::string nested = fill;
  for (int depth = 1; depth < AdNetworkSettings::kMaxScriptDepth; ++depth) nested = "[" + repeat(1, nested) + "]";
  EXPECT_EQ(AdNetworkSettings::FromJson(loads(nested)).rewarded.loadScript.size(), 1u);
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromJson(loads("[" + repeat(1, nested) + "]")); }).find("nest more than 4 deep"),
            std::string::npos);
}

// The settings file is read like every outside file: bounded, and never waited on.
TEST(AdNetworkSettings, ASettingsFileIsReadUpToItsBoundAndNeverWaitedOn) {
  TempFolder folder("ads");
  const std::string file = (folder / "ads.json").string();
  const std::string body = R"({"fillRate": 0.5})";
  std::ofstream(file) << body << std::string(AdNetworkSettings::kMaxFileBytes - body.size(), ' ');
  EXPECT_FLOAT_EQ(AdNetworkSettings::FromOption(file).banner.fillRate, 0.5f);
  std::ofstream(file, std::ios::app) << ' ';
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromOption(file); }).find("more than the 65536 allowed"), std::string::npos);
  const std::string fifo = (folder / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromOption(fifo); }).find("is not a regular file (a FIFO)"), std::string::npos);
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromOption("/dev/zero"); }).find("is not a regular file (a device)"),
            std::string::npos);
  EXPECT_NE(Refusal([&] { AdNetworkSettings::FromJson("{" + std::string(AdNetworkSettings::kMaxFileBytes, ' ') + "}"); })
                .find("more than 65536 bytes"),
            std::string::npos);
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
