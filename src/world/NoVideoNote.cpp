// The revive button's line: the offer, or a moment of "no video available".
#include "world/NoVideoNote.h"

#include "flow/Config.h"
#include "platform/ads/AdMediation.h"
#include "platform/ui/Text.h"

void NoVideoNote::OnEnable() {
  if (text) text->text = offer;
}

void NoVideoNote::RevivePressed() {
  if (!text || eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId)) return;
  text->text = none;
  const int mine = ++shown_;
  WaitRealtime(showSeconds, [this, mine] {
    if (mine == shown_) text->text = offer;
  });
}
