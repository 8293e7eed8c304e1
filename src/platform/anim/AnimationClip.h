// A piece of motion the game writes as code: a function of normalised time (0 at the start,
// 1 at the end of one pass) that poses the rig.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Pose.h"

namespace eng {

struct AnimationClip {
  std::string name{};
  float length = 1.0f;  // seconds of one pass at speed 1
  bool loop = false;    // a looping clip wraps; one that doesn't holds its last pose
  // Called with normalised time in 0..1 and the rest pose to change.
  std::function<void(float normalizedTime, Pose& pose)> sample{};
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

inline AnimationClipPtr MakeClip(std::string name, float length, bool loop,
                                 std::function<void(float, Pose&)> sample) {
  return std::make_shared<const AnimationClip>(AnimationClip{std::move(name), length, loop, std::move(sample)});
}

}  // namespace eng
