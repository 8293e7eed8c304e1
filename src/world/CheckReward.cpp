// Chooses between the revive and the retry button when the lose panel opens.
#include "world/CheckReward.h"

#include "flow/Config.h"
#include "platform/ads/AdMediation.h"

void CheckReward::OnEnable() {
  // Asked once as the panel opens: a video that loads while it is up does not swap the
  // buttons under the player's finger.
  const bool ready = eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId);
  if (reward) reward->SetActive(ready);
  if (retry) retry->SetActive(!ready);
}
