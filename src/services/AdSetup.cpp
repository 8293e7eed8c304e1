// The game's side of the ad service: starting it, keeping one ad of each kind loaded with a
// back-off on failures, and reporting what the player did with each ad on screen.
#include <algorithm>
#include <cmath>

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

using eng::AdMediation;

void LoadInterstitial() { AdMediation::LoadInterstitial(Config::Settings::interstitialAdUnitId); }
void LoadRewarded() { AdMediation::LoadRewardedAd(Config::Settings::rewardedAdUnitId); }

// How long a closed rewarded video may still send its reward: some networks report the
// close first. Real seconds of running game.
constexpr float kLateRewardSeconds = 1.0f;

// No analytics event is sent for it, but whoever reads the log sees why no ad came up.
void LogDisplayFailure(const char* kind, int code) {
  eng::Log::Warning(std::string(kind) + " failed to display (code " + std::to_string(code) + "); loading another");
}

}  // namespace

float Initialize::RetryDelay(int retryAttempt) { return std::pow(2.0f, static_cast<float>(std::min(6, retryAttempt))); }

void Initialize::LoadAppLovin() {
  AdMediation::sdkInitialized().AddPersistentListener([this] {
    InitializeInterstitialAds();
    InitializeBannerAds();
    InitializeRewardedAds();
  });
  AdMediation::SetSdkKey(Config::Settings::AppLovinKey);
  AdMediation::InitializeSdk();
}

void Initialize::InitializeInterstitialAds() {
  interstitialRetryAttempt = 0;
  AdMediation::FullscreenEvents& events = AdMediation::interstitial();
  events.loaded.AddPersistentListener([this](const std::string&) { interstitialRetryAttempt = 0; });
  events.loadFailed.AddPersistentListener([this](const std::string&, int) {
    // Retries wait in real time: a network does not care how fast the game runs.
    WaitRealtime(RetryDelay(++interstitialRetryAttempt), LoadInterstitial);
  });
  events.displayFailed.AddPersistentListener([](const std::string&, int code) {
    LogDisplayFailure("interstitial", code);
    LoadInterstitial();
  });
  events.displayed.AddPersistentListener([this](const std::string&) {
    clicked = false;
    canceled = false;
  });
  events.clicked.AddPersistentListener([this](const std::string&) {
    if (clicked) return;
    clicked = true;
    SA::Appmetrica_video_ads_watch("interstitial", "clicked", "ad_on_continue");
  });
  events.hidden.AddPersistentListener([this](const std::string&) {
    if (!clicked) SA::Appmetrica_video_ads_watch("interstitial", "watched", "ad_on_continue");
    LoadInterstitial();
  });
  LoadInterstitial();
}

void Initialize::InitializeBannerAds() {
  const std::string& id = Config::Settings::bannerAdUnitId;
  AdMediation::CreateBanner(id, eng::BannerPosition::BottomCenter);
  AdMediation::SetBannerBackgroundColor(id, eng::Color{1, 1, 1, 1});
  AdMediation::BannerEvents& events = AdMediation::banner();
  // Every refreshed banner reports a load again, and repeats these steps.
  events.loaded.AddPersistentListener([](const std::string&) {
    SA::bannerReady = true;
    SA::ShowBanner();
    SA::Appmetrica_video_ads_watch("banner", "watched", "ad_on_start");
  });
  events.loadFailed.AddPersistentListener([](const std::string&, int) {
    SA::bannerReady = false;
    SA::HideBanner();
    SA::Appmetrica_video_ads_watch("banner", "failed", "ad_on_start");
  });
  events.clicked.AddPersistentListener(
      [](const std::string&) { SA::Appmetrica_video_ads_watch("banner", "clicked", "ad_on_game"); });
}

void Initialize::InitializeRewardedAds() {
  rewardedRetryAttempt = 0;
  AdMediation::FullscreenEvents& events = AdMediation::rewarded();
  events.loaded.AddPersistentListener([this](const std::string&) { rewardedRetryAttempt = 0; });
  events.loadFailed.AddPersistentListener(
      [this](const std::string&, int) { WaitRealtime(RetryDelay(++rewardedRetryAttempt), LoadRewarded); });
  events.displayFailed.AddPersistentListener([](const std::string&, int code) {
    LogDisplayFailure("rewarded video", code);
    LoadRewarded();
    // The player pressed for a video that will not come: they are told so at once.
    SA::noRewardEvent.Invoke();
    SA::noRewardEvent.RemoveAllListeners();
  });
  events.displayed.AddPersistentListener([this](const std::string&) {
    clicked = false;
    canceled = false;
    watched = false;
    rewardArrived_ = false;
  });
  events.clicked.AddPersistentListener([this](const std::string&) {
    if (clicked) return;
    clicked = true;
    SA::Appmetrica_video_ads_watch("rewarded", "clicked", "ad_on_revive");
  });
  events.hidden.AddPersistentListener([this](const std::string&) {
    SA::noRewardEvent.RemoveAllListeners();  // it played
    // The next offer needs a fresh video whatever happened to this one.
    LoadRewarded();
    // A reward that was earned is granted whichever of the two reports comes first: a close
    // before its reward settles only once the reward has had time to follow.
    if (rewardArrived_) return;
    WaitRealtime(kLateRewardSeconds, [this] { SettleClosedRewarded(); });
  });
  events.rewardReceived.AddPersistentListener([this](const std::string&) {
    rewardArrived_ = true;
    SA::noRewardEvent.RemoveAllListeners();
    // A player who clicked the video still gets the reward; only the report differs.
    if (!clicked && !canceled) {
      watched = true;
      SA::Appmetrica_video_ads_watch("rewarded", "watched", "ad_on_revive");
    }
    ++cont;
    SA::rewardEvent.Invoke();
    SA::rewardEvent.RemoveAllListeners();
  });
  LoadRewarded();
}

void Initialize::SettleClosedRewarded() {
  if (rewardArrived_) return;
  if (!clicked && !watched) {
    canceled = true;
    SA::Appmetrica_video_ads_watch("rewarded", "canceled", "ad_on_revive");
  }
  SA::rewardEvent.RemoveAllListeners();
}

void Initialize::CheckInterstitialTime() {
  if (SA::readyToShowIntersitial) return;
  // Game time: a paused game (time scale 0) does not count towards the next interstitial.
  Config::Settings::nowInterstitialTime += eng::Time::deltaTime;
  if (Config::Settings::showInterstitialTime <= Config::Settings::nowInterstitialTime) {
    Config::Settings::nowInterstitialTime = 0.0f;
    SA::readyToShowIntersitial = true;
  }
}
