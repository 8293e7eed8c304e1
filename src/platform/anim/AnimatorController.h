// The state machine a character's animator runs: named parameters, named states that play
// clips, and the transitions between them. Built in code by the game, shared by every
// animator that uses it. Build it whole before handing it to an animator: states and
// transitions added later are not seen until the next SetController.
//
//   auto c = std::make_shared<AnimatorController>("runner");
//   c->AddBool("run");
//   c->AddTrigger("jump");
//   c->AddState("Idle", idleClip);
//   c->AddState("Run", runClip);
//   c->AddState("Jump", jumpClip);
//   c->AddTransition("Idle", "Run").If("run").FadeFor(0.15f);
//   c->AddTransition("Run", "Idle").IfNot("run");
//   c->AddAnyStateTransition("Jump").If("jump");
//   c->AddTransition("Jump", "Idle").AtExitTime(1.0f);
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode {
  If,        // bool or trigger set
  IfNot,     // bool clear
  Greater,   // float or int above the threshold
  Less,      // float or int below it
  Equals,    // int equal to it
  NotEqual,  // int not equal to it
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter{};
  float threshold = 0.0f;
};

// Taken when every condition holds and, with an exit time, when the state's normalised
// time reaches it. For a looping state an exit time below 1 is met once per pass, at the
// moment the pass crosses it. The triggers a transition tests are used up when it is taken.
struct AnimatorTransition {
  std::string destination{};
  std::vector<AnimatorCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.1f;  // seconds of cross-fade
  float offset = 0.0f;    // normalised time the destination starts at
  // Any-state transitions only: whether one may restart the state already playing. Off,
  // so a held bool does not restart its state every frame.
  bool canTransitionToSelf = false;

  AnimatorTransition& If(std::string parameter) { return Add(AnimatorConditionMode::If, std::move(parameter), 0); }
  AnimatorTransition& IfNot(std::string parameter) { return Add(AnimatorConditionMode::IfNot, std::move(parameter), 0); }
  AnimatorTransition& Greater(std::string p, float v) { return Add(AnimatorConditionMode::Greater, std::move(p), v); }
  AnimatorTransition& Less(std::string p, float v) { return Add(AnimatorConditionMode::Less, std::move(p), v); }
  AnimatorTransition& Equals(std::string p, int v) { return Add(AnimatorConditionMode::Equals, std::move(p), float(v)); }
  AnimatorTransition& NotEqual(std::string p, int v) { return Add(AnimatorConditionMode::NotEqual, std::move(p), float(v)); }
  AnimatorTransition& AtExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
  }
  AnimatorTransition& FadeFor(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& StartAt(float normalizedTime) {
    offset = normalizedTime;
    return *this;
  }
  AnimatorTransition& ToSelf(bool allowed = true) {
    canTransitionToSelf = allowed;
    return *this;
  }

 private:
  AnimatorTransition& Add(AnimatorConditionMode m, std::string p, float v) {
    conditions.push_back({m, std::move(p), v});
    return *this;
  }
};

struct AnimatorState {
  std::string name{};
  AnimationClipPtr motion{};  // none: the rig holds its rest pose
  float speed = 1.0f;
  std::deque<AnimatorTransition> transitions{};  // a deque, so references handed out stay valid
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void AddBool(std::string name, bool defaultValue = false);
  void AddInt(std::string name, int defaultValue = 0);
  void AddFloat(std::string name, float defaultValue = 0.0f);
  void AddTrigger(std::string name);

  // The first state added is where the machine starts, unless SetDefaultState says otherwise.
  AnimatorState& AddState(std::string name, AnimationClipPtr motion = nullptr);
  void SetDefaultState(std::string_view name);
  // A transition from a state that does not exist is reported and never taken.
  AnimatorTransition& AddTransition(std::string_view from, std::string destination);
  // Checked before the current state's own transitions, from whatever state plays.
  AnimatorTransition& AddAnyStateTransition(std::string destination);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;
  // A state to tune (its speed, its clip); null when there is none of that name.
  AnimatorState* state(std::string_view name);

 private:
  void AddParameter(std::string name, AnimatorParameterType type, float value);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> anyState_;
  std::deque<AnimatorTransition> discarded_;
  int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng
