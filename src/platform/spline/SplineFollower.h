// Carries its object along a path at a constant speed in game time.
//
// The follower moves in LateUpdate, after every Update: during Update its percent and its
// object's placement always agree (the player reads one and rides the other), and code that
// sets the speed or the percent in Update takes effect in the same frame.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/spline/SplineComputer.h"

namespace eng {

class SplineFollower : public Behaviour {
 public:
  Ref<SplineComputer> spline;
  // Units per second along the path; negative runs backwards.
  float followSpeed = 1.0f;
  // While false the follower holds its place (SetPercent still moves it).
  bool follow = true;
  bool applyPosition = true;
  bool applyRotation = true;

  // Fired once each time the follower arrives at the end (percent 1) while following.
  Event<double> onEndReached;
  // Fired once each time a backwards run arrives at the start.
  Event<double> onBeginningReached;

  double percent() const { return percent_; }
  // Puts the object at a percent now. The end events fire on arrival only, never on a jump.
  void SetPercent(double percent);
  // The place on the path the object was last put at.
  const SplineSample& result() const { return sample_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  double percent_ = 0.0;
  SplineSample sample_;
  bool atEnd_ = false, atStart_ = false;
  const SplineComputer* appliedSpline_ = nullptr;
  std::uint64_t appliedVersion_ = 0;
};

}  // namespace eng
