// One run of the hopper: the block slides along the ground at the level's speed, a tap jumps
// it, a crate it touches ends the run lost, and the level's distance ends it won.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class Transform;
}

namespace hopper {

// A level's pace and length: level n (from 0) runs a little faster and further than n - 1.
struct LevelPlan {
  float speed = 0.0f;     // metres per second
  float distance = 0.0f;  // metres to win
  static LevelPlan For(int level);
};

class HopperRun : public eng::Behaviour {
 public:
  static inline HopperRun* scr = nullptr;

  // The jump: its take-off speed and the pull down, in metres and seconds.
  static constexpr float kJumpSpeed = 12.0f;
  static constexpr float kGravity = 36.0f;
  // Between two crates, in metres; the first stands this far from the start.
  static constexpr float kGapMin = 8.0f, kGapMax = 14.0f, kFirstCrate = 24.0f;
  // Seconds from the run's end to its panel.
  static constexpr float kEndTime = 1.0f;

  // Scene values: the block, the ground under it, the camera that follows, the crate pool,
  // and the stripes on the ground that show the pace.
  eng::Transform* block = nullptr;
  eng::Transform* ground = nullptr;
  eng::Transform* camera = nullptr;
  std::vector<eng::Transform*> crates;
  std::vector<eng::Transform*> stripes;
  static constexpr float kStripeGap = 4.0f;

  LevelPlan plan;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

  // The tap that starts the run has been made.
  void StartRun();
  // A rewarded continue: the crate that was hit and the next one are cleared away, and the run
  // goes on from where it ended.
  void Revive();

  float distance() const { return x_; }
  bool running() const { return running_; }
  bool grounded() const { return y_ <= 0.0f && vy_ <= 0.0f; }
  float height() const { return y_; }
  // One gem for every ten metres of this run.
  int gems() const { return static_cast<int>(x_ / 10.0f); }
  // The gap from the block's front to the next crate's near side ahead, and that crate's height.
  bool NextCrate(float& gap, float& crateHeight) const;

 private:
  void PlaceCrate(eng::Transform* crate, float at);
  float FarthestCrate() const;
  bool Hits() const;
  void Place();

  float x_ = 0.0f, y_ = 0.0f, vy_ = 0.0f;
  bool running_ = false;
  bool jumpAsked_ = false;
  std::int64_t startFrame_ = -1;
};

}  // namespace hopper
