// Fixture for the ad tests: a boot component that has started the ad service on a scripted
// network (no jitter, known latencies), the reports read back, and taps on the ad on screen.
#pragma once

#include <string>
#include <vector>

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"

namespace test {

// The boot component without its boot-scene start: the tests call what the boot would.
class AdsBoot : public Initialize {
 public:
  void Start() override {}
};

// Starts the ad service as the boot does, on these network settings.
inline AdsBoot* StartAds(const eng::AdNetworkSettings& network) {
  eng::AdMediation::Configure(network);
  eng::GameObject* go = eng::GameObject::Create("Initialize");
  eng::DontDestroyOnLoad(go);
  auto* boot = go->AddComponent<AdsBoot>();
  boot->LoadAppLovin();
  return boot;
}

// A network that answers at once and plays short videos, for tests about what follows an ad.
inline eng::AdNetworkSettings QuickAds() {
  eng::AdNetworkSettings s;
  s.initSeconds = 0.0f;
  s.latency = 0.2f;
  s.jitter = 0.0f;
  s.rewardedSeconds = 2.0f;
  s.closeAfterSeconds = 1.0f;
  return s;
}

// One ad report as the services get it.
struct AdReport {
  std::string name, adType, result, placement;
  bool connection = false;
  bool operator==(const AdReport&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const AdReport& r) {
  return os << r.name << "(" << r.adType << ", " << r.result << ", " << r.placement << ", "
            << (r.connection ? "connected" : "not connected") << ")";
}

class AdsTest : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    Initialize::cont = 0;
    SA::readyToShowIntersitial = false;
    SA::bannerReady = false;
    Config::Settings::nowInterstitialTime = 0.0f;
    network.initSeconds = 0.1f;
    network.latency = 0.5f;
    network.jitter = 0.0f;
    network.interstitialSeconds = 5.0f;
    network.rewardedSeconds = 6.0f;
    network.closeAfterSeconds = 3.0f;
    network.bannerRefreshSeconds = 30.0f;
  }
  void TearDown() override {
    SA::rewardEvent.RemoveAllListeners();
    SA::noRewardEvent.RemoveAllListeners();
    SA::readyToShowIntersitial = false;
    SA::bannerReady = false;
    Config::Settings::nowInterstitialTime = 0.0f;
    Initialize::cont = 0;
    Harness::TearDown();
  }

  // Starts the ad service as the boot does, on the network settings of the test.
  void Boot() { boot = StartAds(network); }

  static bool InterstitialReady() { return eng::AdMediation::IsInterstitialReady(Config::Settings::interstitialAdUnitId); }
  static bool RewardedReady() { return eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId); }
  static eng::AdMediation::OnScreen Seen() { return eng::AdMediation::onScreen(); }

  // The reports about one kind of ad so far, in order.
  static std::vector<AdReport> Reports(const std::string& adType) {
    std::vector<AdReport> out;
    for (const eng::AnalyticsEvent& e : eng::Analytics::sent()) {
      if (e.service != "AppMetrica" || e.name.rfind("video_ads_", 0) != 0) continue;
      auto text = [&](const char* key) { return std::get<std::string>(*e.Find(key)); };
      if (text("ad_type") != adType) continue;
      out.push_back({e.name, text("ad_type"), text("result"), text("placement"), std::get<bool>(*e.Find("connection"))});
    }
    return out;
  }

  // A finger's tap on the screen point: down in one frame, up in the next.
  void TapAt(eng::Vector2 p) {
    PressAt(p);
    Step();
    ReleaseAt(p);
    Step();
  }
  void TapClose() { TapAt(Seen().closeButton.center()); }
  void TapCreative() { TapAt(Seen().creative.center()); }
  // Steps until the ad on screen has played s seconds.
  void PlayAd(float s) {
    StepUntil([&] { return !Seen().fullscreen || Seen().elapsed >= s; }, 60 * 120);
  }
  // Steps until the close button shows, then taps it.
  void CloseWhenPossible() {
    ASSERT_TRUE(StepUntil([] { return Seen().closeShown; }, 60 * 120));
    TapClose();
  }

  eng::AdNetworkSettings network;
  AdsBoot* boot = nullptr;
};

}  // namespace test
