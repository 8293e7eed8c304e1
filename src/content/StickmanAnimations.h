// How the stick figure moves: its clips, written as code that poses the limbs, and the
// animator controllers that play them from the parameters the figure's code sets.
//
// Every controller has the bools "run", "walk", "fall", "die", the triggers "ground" and
// "jump", the int "dance", and the states "Idle", "Run", "Walk", "Fall1", "Jump", "Dance"
// (which goes on to one of five dances by "dance" 0..4) and "Death".
#pragma once

#include <array>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace content {

// The figure's bones, in the order the rig hands them to its animator.
enum StickmanBone : int {
  kHips,
  kSpine,
  kHead,
  kUpperArmL,
  kLowerArmL,
  kHandL,
  kUpperArmR,
  kLowerArmR,
  kHandR,
  kUpperLegL,
  kLowerLegL,
  kFootL,
  kUpperLegR,
  kLowerLegR,
  kFootR,
  kStickmanBoneCount
};

const char* StickmanBoneName(int bone);

struct StickmanClips {
  eng::AnimationClipPtr idle, run, walk, carryIdle, carryWalk, fall, jump, death;
  std::array<eng::AnimationClipPtr, 5> dances;
};
const StickmanClips& StickmanClipSet();

// Runs on foot; falls, jumps, dances and dies.
eng::AnimatorControllerPtr StickmanRunController();
// Walks carrying its bricks in both hands in front of it.
eng::AnimatorControllerPtr StickmanWalkController();
// Swimming and climbing levels move like running until they have motions of their own.
eng::AnimatorControllerPtr StickmanSwimController();
eng::AnimatorControllerPtr StickmanClimbController();

}  // namespace content
