// The hopper's autopilot: presses the consent dialog's button, taps to start, jumps each crate
// in time, closes the ads once they let it, and on the end panels presses next, or on a loss
// the rewarded continue once a level and retry after that. A novice misses one crate in four,
// on dice of its own seeded by the run's seed.
#pragma once

#include <cstdint>
#include <random>

#include "flow/GameProgram.h"
#include "platform/core/Object.h"
#include "platform/math/Vector.h"

class GameScript;
namespace eng {
class GameObject;
}

namespace hopper {

class Pilot : public GamePilot {
 public:
  Pilot(bool novice, std::uint32_t seed) : novice_(novice), dice_(seed) {}
  void Step() override;

 private:
  bool PlayAd();
  void PlayRun();
  void PlayPanel(eng::GameObject* panel);
  void Tap(eng::Vector2 at);

  bool novice_ = false;
  std::mt19937 dice_;
  eng::Ref<GameScript> scene_;
  eng::Ref<eng::GameObject> panel_;
  int framesHere_ = 0;     // frames since the screen the pilot acts on came up
  int continues_ = 0;      // continues taken in the current scene
  bool tapUpPending_ = false;
  eng::Vector2 pointer_;
  bool missing_ = false;   // this crate is one it lets come
  float lastGap_ = 1e9f;
};

}  // namespace hopper
