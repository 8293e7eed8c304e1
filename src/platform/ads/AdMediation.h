// The ad mediation service as far as the game uses it so far: rewarded video ad units that
// load, report ready, play and grant their reward. A stand-in for the outside SDK: nothing
// goes over the network; a load fills after a short wait and a "video" is a wait in real
// time. Interstitials, banners, clicks and early closes come with the ads work.
//
// Like the SDK, it answers between frames: loads and videos finish in the frame's input
// step, never inside the call that started them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace eng {

class AdMediation {
 public:
  // Events of rewarded ads, each with the ad unit it is about.
  struct RewardedEvents {
    Event<std::string> loaded;
    Event<std::string, int> loadFailed;     // with an error code
    Event<std::string, int> displayFailed;  // shown while not ready
    Event<std::string> displayed;
    Event<std::string> rewardReceived;
    Event<std::string> hidden;  // the video closed; the unit needs a new load
  };
  static RewardedEvents& rewarded();

  static void LoadRewardedAd(std::string_view adUnitId);
  static bool IsRewardedAdReady(std::string_view adUnitId);
  static void ShowRewardedAd(std::string_view adUnitId);

  // How the stand-in service behaves: whether loads fill, how long a load and a video take
  // (real seconds). Tests and the autopilot set them.
  struct Behaviour {
    bool fill = true;
    float loadSeconds = 0.5f;
    float videoSeconds = 2.0f;
  };
  static Behaviour& behaviour();

  static constexpr int kNoFill = 204;
  static constexpr int kNotReady = -24;
};

// The running world's ad units and their pending answers.
class AdMediationSystem : public System {
 public:
  void ReadInput() override;

  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    std::string id;
    UnitState state = UnitState::Idle;
    double due = 0.0;  // real time the load or the video ends
  };

  Unit& FindUnit(std::string_view id);

  AdMediation::RewardedEvents events;
  AdMediation::Behaviour behaviour;

 private:
  std::vector<Unit> units_;
};

}  // namespace eng
