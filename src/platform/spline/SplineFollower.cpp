// Follower motion: percent advance by arc length, placement, and the arrival events.
#include "platform/spline/SplineFollower.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace eng {

// Moves an object along a spline by arc length and reports when it arrives at either end.
// LateUpdate advances the percent, places the object if needed, then fires the events. Apply
// records the path and version it sampled, so a resting follower is placed again when its spline
// is rebuilt or replaced.
void SplineFollower::SetPercent(double percent) {
  percent_ = std::clamp(percent, 0.0, 1.0);
  atEnd_ = percent_ >= 1.0;
  atStart_ = percent_ <= 0.0;
  Apply();
}

void SplineFollower::Start() { Apply(); }

void SplineFollower::LateUpdate() {
  SplineComputer* path = spline.get();
  if (!path) return;
  bool moved = false;
  if (follow && followSpeed != 0.0f) {
    double length = path->curve().length();
    if (length > 0) {
      // Distance over length gives percent: speed 5 for 0.02 s on a path of 50 adds 0.002.
      double next = std::clamp(percent_ + static_cast<double>(followSpeed) * Time::deltaTime / length, 0.0, 1.0);
      moved = next != percent_;
      percent_ = next;
    }
  }
  if (moved || path != appliedSpline_ || path->version() != appliedVersion_) Apply();

  // Arrival is remembered so the event fires once per arrival, however long it sits there.
  bool arrivedEnd = follow && followSpeed > 0.0f && percent_ >= 1.0 && !atEnd_;
  bool arrivedStart = follow && followSpeed < 0.0f && percent_ <= 0.0 && !atStart_;
  // The flags are stored before the events fire, so a handler calling SetPercent does not have its
  // state overwritten afterwards.
  atEnd_ = percent_ >= 1.0;
  atStart_ = percent_ <= 0.0;
  if (arrivedEnd) onEndReached.Invoke(percent_);
  if (arrivedStart) onBeginningReached.Invoke(percent_);
}

void SplineFollower::Apply() {
  SplineComputer* path = spline.get();
  if (!path || !gameObject()) return;
  path->Evaluate(percent_, sample_);
  appliedSpline_ = path;
  appliedVersion_ = path->version();
  Transform& t = gameObject()->transform();
  if (applyPosition && applyRotation) t.SetPositionAndRotation(sample_.position, sample_.rotation());
  else if (applyPosition) t.SetPosition(sample_.position);
  else if (applyRotation) t.SetRotation(sample_.rotation());
}

}  // namespace eng
