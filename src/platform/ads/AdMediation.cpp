// The rewarded ad units of the stand-in ad mediation service.
#include "platform/ads/AdMediation.h"

#include "platform/core/Time.h"

namespace eng {
namespace {

AdMediationSystem& Here() { return World::Current().GetSystem<AdMediationSystem>(); }

}  // namespace

AdMediation::RewardedEvents& AdMediation::rewarded() { return Here().events; }
AdMediation::Behaviour& AdMediation::behaviour() { return Here().behaviour; }

void AdMediation::LoadRewardedAd(std::string_view adUnitId) {
  AdMediationSystem& s = Here();
  AdMediationSystem::Unit& unit = s.FindUnit(adUnitId);
  // A unit that is loading, loaded or playing keeps what it has, as the SDK does.
  if (unit.state != AdMediationSystem::UnitState::Idle) return;
  unit.state = AdMediationSystem::UnitState::Loading;
  unit.due = double(Time::unscaledTime) + double(s.behaviour.loadSeconds);
}

bool AdMediation::IsRewardedAdReady(std::string_view adUnitId) {
  return Here().FindUnit(adUnitId).state == AdMediationSystem::UnitState::Ready;
}

void AdMediation::ShowRewardedAd(std::string_view adUnitId) {
  AdMediationSystem& s = Here();
  AdMediationSystem::Unit& unit = s.FindUnit(adUnitId);
  if (unit.state != AdMediationSystem::UnitState::Ready) {
    s.events.displayFailed.Invoke(unit.id, kNotReady);
    return;
  }
  unit.state = AdMediationSystem::UnitState::Showing;
  unit.due = double(Time::unscaledTime) + double(s.behaviour.videoSeconds);
  s.events.displayed.Invoke(unit.id);
}

AdMediationSystem::Unit& AdMediationSystem::FindUnit(std::string_view id) {
  for (Unit& u : units_)
    if (u.id == id) return u;
  units_.push_back({std::string(id)});
  return units_.back();
}

void AdMediationSystem::ReadInput() {
  const double now = Time::unscaledTime;
  // By index: a handler may ask for another unit, which grows the list.
  for (std::size_t i = 0; i < units_.size(); ++i) {
    // Only a load or a video ends; a unit waiting idle or ready costs nothing a frame.
    const UnitState state = units_[i].state;
    if (units_[i].due > now || (state != UnitState::Loading && state != UnitState::Showing)) continue;
    const std::string id = units_[i].id;
    switch (units_[i].state) {
      case UnitState::Loading:
        units_[i].state = behaviour.fill ? UnitState::Ready : UnitState::Idle;
        if (behaviour.fill) events.loaded.Invoke(id);
        else events.loadFailed.Invoke(id, AdMediation::kNoFill);
        break;
      case UnitState::Showing:
        // Watched to the end: the reward first, then the video closes.
        units_[i].state = UnitState::Idle;
        events.rewardReceived.Invoke(id);
        events.hidden.Invoke(id);
        break;
      case UnitState::Idle:
      case UnitState::Ready: break;
    }
  }
}

}  // namespace eng
