// The facade's advertisements: the rewarded video that pays for a revive.
#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"

namespace {

void LoadRewarded() { eng::AdMediation::LoadRewardedAd(Config::Settings::rewardedAdUnitId); }

}  // namespace

void SA::Hide::InitializeRewardedAds() {
  auto& events = eng::AdMediation::rewarded();
  events.rewardReceived.AddPersistentListener([](const std::string&) {
    // The level's count of revives, reported with its finish.
    ++Initialize::cont;
    // Each press of the revive button added one listener; one reward runs them all once.
    SA::rewardEvent.Invoke();
    SA::rewardEvent.RemoveAllListeners();
  });
  // Closing the video ends the offer either way; the next one needs a fresh load.
  events.hidden.AddPersistentListener([](const std::string&) {
    SA::rewardEvent.RemoveAllListeners();
    LoadRewarded();
  });
  events.displayFailed.AddPersistentListener([](const std::string&, int) { LoadRewarded(); });
  LoadRewarded();
}

void SA::ShowReward() {
  if (eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId))
    eng::AdMediation::ShowRewardedAd(Config::Settings::rewardedAdUnitId);
  else
    LoadRewarded();
}

void SA::ShowBanner() {
  if (!bannerReady) HideBanner();
}

// There is no banner on screen to hide until the ad service serves them.
void SA::HideBanner() {}

// Interstitials come with the ad work: until then the pacing flag never turns true and
// leaving an end panel shows none.
void SA::ShowInterstitial() {}
