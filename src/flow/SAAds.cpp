// The facade's advertisements: the banner, the paced interstitial and the rewarded video the
// game flow asks for. The handlers that keep them loaded are the boot's (src/services/).
#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"

namespace {

using eng::AdMediation;

const std::string& InterstitialUnit() { return Config::Settings::interstitialAdUnitId; }
const std::string& RewardedUnit() { return Config::Settings::rewardedAdUnitId; }

}  // namespace

bool SA::CheckNet() { return AdMediation::IsInterstitialReady(InterstitialUnit()); }

void SA::ShowBanner() {
  if (bannerReady) AdMediation::ShowBanner(Config::Settings::bannerAdUnitId);
  else HideBanner();
}

void SA::HideBanner() { AdMediation::HideBanner(Config::Settings::bannerAdUnitId); }

void SA::ShowInterstitial() {
  if (AdMediation::IsInterstitialReady(InterstitialUnit()) && readyToShowIntersitial) {
    Appmetrica_video_ads_available("interstitial", "success", "ad_on_continue");
    Appmetrica_video_ads_started("interstitial", "start", "ad_on_continue");
    AdMediation::ShowInterstitial(InterstitialUnit());
    readyToShowIntersitial = false;
  } else if (readyToShowIntersitial) {
    // Nothing loaded: the pacing stays passed, so the next chance may show one.
    Appmetrica_video_ads_available("interstitial", "not_available", "ad_on_continue");
    AdMediation::LoadInterstitial(InterstitialUnit());
  }
}

void SA::ShowReward() {
  if (AdMediation::IsRewardedAdReady(RewardedUnit())) {
    Appmetrica_video_ads_available("rewarded", "success", "ad_on_revive");
    Appmetrica_video_ads_started("rewarded", "start", "ad_on_revive");
    AdMediation::ShowRewardedAd(RewardedUnit());
  } else {
    Appmetrica_video_ads_available("rewarded", "not_available", "ad_on_revive");
    AdMediation::LoadRewardedAd(RewardedUnit());
    noRewardEvent.Invoke();
    noRewardEvent.RemoveAllListeners();
  }
}
