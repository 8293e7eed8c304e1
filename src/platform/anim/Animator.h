// Runs an animator controller on a rig: parameters set by gameplay pick states through
// transitions, states play clips, cross-fades blend two poses, and the result is written
// to the bound bones once a frame, after every Update and before any LateUpdate.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace eng {

class Animator : public Behaviour {
 public:
  enum class UpdateMode {
    Normal,        // game time: pauses with the game
    UnscaledTime,  // real time: menus and popups that move while the game is paused
  };

  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1.0f;
  // Off: switching the animator off returns it to the start state with default parameters.
  bool keepStateOnDisable = false;

  // Starts the controller from its default state with default parameters. Unknown names in
  // its transitions are reported here, once, and those transitions are never taken.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }

  // The rig. A bone's rest pose is its local placement when it is added; clips receive
  // the rest pose and change what they animate. Returns the index clips use.
  int AddBone(Transform* bone);
  // An animated number that is not a placement (an alpha, a blend shape): the pose holds it
  // at index i of Pose::values and apply receives it each frame.
  int AddValue(float rest, std::function<void(float)> apply);
  int boneCount() const { return int(bones_.size()); }

  // Parameters. An unknown name or a parameter of another type is ignored with one warning.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Jumps to a state at once (no blend), at a normalised time. An unknown state is ignored
  // with a warning.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Blends into a state over the given seconds.
  void CrossFade(std::string_view state, float seconds, float normalizedTime = 0.0f);

  // The state playing, or during a cross-fade the one being faded to.
  bool IsInState(std::string_view state) const;
  std::string_view currentStateName() const;
  bool IsInTransition() const { return fading_; }
  // Passes played of the current state: 2.5 is halfway through its third pass.
  float normalizedTime() const { return time_; }
  // The pose written last.
  const Pose& pose() const { return blended_; }

  // One animation step of dt seconds (before the animator's speed). The frame loop calls it;
  // tests and tools may call it directly.
  void Evaluate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct Transition {
    const AnimatorTransition* source;
    int destination;
    std::vector<Condition> conditions;
  };

  void Compile();
  void Reset();
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  bool Holds(const Transition& t, int state, float before, float after) const;
  void Take(const Transition& t);
  void StartFade(int state, float seconds, float normalizedTime);
  void Sample(int state, float normalizedTime, Pose& out) const;
  float Length(int state) const;
  void Apply();

  AnimatorControllerPtr controller_;
  std::vector<float> values_;  // parameter values, by the controller's parameter order
  std::vector<std::vector<Transition>> transitions_;  // per state
  std::vector<Transition> anyState_;

  std::vector<Ref<GameObject>> bones_;
  std::vector<std::function<void(float)>> valueSetters_;
  Pose rest_, current_, source_, blended_;

  int state_ = -1;
  float time_ = 0.0f;
  bool fading_ = false;
  int fadeFrom_ = -1;  // -1: fading from a frozen pose (a fade that was interrupted)
  float fadeFromTime_ = 0.0f;
  float fadeElapsed_ = 0.0f, fadeDuration_ = 0.0f;
  Pose frozen_;

  mutable std::vector<std::string> warned_;
};

// Evaluates every enabled animator once a frame, in the frame's animation step.
class AnimatorSystem : public System {
 public:
  void AfterUpdate() override;
  void Add(Animator* a) { animators_.push_back(a); }
  void Remove(Animator* a);

 private:
  std::vector<Animator*> animators_;
};

}  // namespace eng
