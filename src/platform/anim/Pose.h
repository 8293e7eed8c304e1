// A pose of a rig: local placements of its bones and extra animated values, and the blend
// between two poses that cross-fades rest on.
#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace eng {

struct BonePose {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();

  static BonePose Blend(const BonePose& a, const BonePose& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Vector3::LerpUnclamped(a.scale, b.scale, t)};
  }
};

// Indexed like the animator's bones and values. A clip receives the rest pose and changes
// what it animates, so a bone a clip leaves alone stays at rest, e.g.
//   pose.bones[kLeftArm].rotation = pose.bones[kLeftArm].rotation * Quaternion::Euler(swing, 0, 0);
struct Pose {
  std::vector<BonePose> bones;
  std::vector<float> values;

  // this := this blended toward other by t (0 keeps this, 1 gives other).
  void BlendToward(const Pose& other, float t) {
    for (std::size_t i = 0; i < bones.size() && i < other.bones.size(); ++i)
      bones[i] = BonePose::Blend(bones[i], other.bones[i], t);
    for (std::size_t i = 0; i < values.size() && i < other.values.size(); ++i)
      values[i] += (other.values[i] - values[i]) * t;
  }
};

}  // namespace eng
