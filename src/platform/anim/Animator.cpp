// The animator's step: advance time, take at most one transition, sample, blend, write.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

// Turns a controller's named states, parameters and transitions into poses on a rig. SetController
// resolves names to indices through Compile, then Reset loads the defaults; gameplay afterwards
// edits values_ or starts states by name. Once a frame AnimatorSystem calls Evaluate, which moves
// the clocks, tests transitions, samples into current_ and source_, blends them into blended_ and
// hands that to Apply. StartFade is the shared entry to a new state for CrossFade and for
// transitions. Bones and values are registered by index, and the five poses must stay the same
// size as those lists.
bool IsFlag(AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; }

// Exact comparison by component: q and -q count as different although they turn alike, which costs
// no more than an extra write in Apply.
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void Animator::SetController(AnimatorControllerPtr controller) {
  // Letting go of the old controller may free the transitions that the compiled entries point
  // into, so Compile must rebuild them before the next Evaluate.
  controller_ = std::move(controller);
  Compile();
  Reset();
}

void Animator::Compile() {
  transitions_.clear();
  anyState_.clear();
  if (!controller_) return;
  const AnimatorController& c = *controller_;
  auto compile = [&](const AnimatorTransition& t, const std::string& from, std::vector<Transition>& into) -> bool {
    // Keeps a pointer into the controller, which stays valid because controller_ shares ownership
    // and the transitions sit in deques.
    Transition out{&t, c.FindState(t.destination), {}};
    auto reject = [&](const std::string& why) {
      Log::Error("Animator on '" + gameObject()->name + "', controller '" + c.name() + "': transition " + from +
                 " -> " + t.destination + " " + why + "; it is never taken");
      return false;
    };
    if (out.destination < 0) return reject("leads to no state");
    // With nothing to test, Holds would return true on every step and the state would be left at
    // once.
    if (t.conditions.empty() && !t.hasExitTime) return reject("has neither a condition nor an exit time");
    for (const AnimatorCondition& cond : t.conditions) {
      int p = -1;
      for (std::size_t i = 0; i < c.parameters().size(); ++i)
        if (c.parameters()[i].name == cond.parameter) p = int(i);
      if (p < 0) return reject("tests an unknown parameter '" + cond.parameter + "'");
      out.conditions.push_back({cond.mode, p, cond.threshold});
    }
    into.push_back(std::move(out));
    return true;
  };
  for (const AnimatorTransition& t : c.anyStateTransitions()) compile(t, "any state", anyState_);
  // One list per state, even an empty one, so that state_ can index transitions_ directly.
  transitions_.resize(c.states().size());
  for (std::size_t i = 0; i < c.states().size(); ++i)
    for (const AnimatorTransition& t : c.states()[i].transitions) compile(t, c.states()[i].name, transitions_[i]);
}

// Rebuilds values_ in the controller's parameter order, which the compiled conditions index. The
// rig is not touched: bones keep the last written pose until the next Evaluate. Without a
// controller or states, state_ stays -1 and Evaluate does nothing.
void Animator::Reset() {
  values_.clear();
  state_ = -1;
  time_ = 0.0f;
  fading_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  if (!controller_->states().empty()) state_ = std::clamp(controller_->defaultState(), 0, int(controller_->states().size()) - 1);
}

int Animator::AddBone(Transform* bone) {
  // Holds a reference to the object, not the raw Transform, so Apply can notice that a bone is
  // gone and skip it.
  bones_.emplace_back(bone->gameObject());
  BonePose rest{bone->localPosition(), bone->localRotation(), bone->localScale()};
  // Every working pose grows together with rest_; Apply indexes blended_ by bone number and relies
  // on it.
  for (Pose* p : {&rest_, &current_, &source_, &blended_, &frozen_}) p->bones.push_back(rest);
  return int(bones_.size()) - 1;
}

int Animator::AddValue(float rest, std::function<void(float)> apply) {
  valueSetters_.push_back(std::move(apply));
  for (Pose* p : {&rest_, &current_, &source_, &blended_, &frozen_}) p->values.push_back(rest);
  return int(valueSetters_.size()) - 1;
}

void Animator::OnEnable() { gameObject()->world().GetSystem<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
  gameObject()->world().GetSystem<AnimatorSystem>().Remove(this);
  if (!keepStateOnDisable) Reset();
}

// ---- parameters ---------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  if (controller_) {
    const auto& params = controller_->parameters();
    for (std::size_t i = 0; i < params.size(); ++i)
      if (params[i].name == name) {
        // A name of the wrong type falls through to the warning, so SetBool on a trigger changes
        // nothing.
        if (params[i].type == type) return int(i);
        break;
      }
  }
  // Said once per name: gameplay sets parameters every frame.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Log::Warning("Animator on '" + gameObject()->name + "': no parameter '" + std::string(name) + "' of that type" +
                 (controller_ ? " in '" + controller_->name() + "'" : " (no controller)"));
  }
  return -1;
}

void Animator::SetBool(std::string_view n, bool v) {
  if (int i = Parameter(n, AnimatorParameterType::Bool); i >= 0) values_[std::size_t(i)] = v ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (int i = Parameter(n, AnimatorParameterType::Int); i >= 0) values_[std::size_t(i)] = float(v);
}
void Animator::SetFloat(std::string_view n, float v) {
  if (int i = Parameter(n, AnimatorParameterType::Float); i >= 0) values_[std::size_t(i)] = v;
}
// Stays set across steps until a transition testing it is taken, or ResetTrigger or Reset clears
// it. Setting it twice before that still counts once.
void Animator::SetTrigger(std::string_view n) {
  if (int i = Parameter(n, AnimatorParameterType::Trigger); i >= 0) values_[std::size_t(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = Parameter(n, AnimatorParameterType::Trigger); i >= 0) values_[std::size_t(i)] = 0.0f;
}
bool Animator::GetBool(std::string_view n) const {
  int i = Parameter(n, AnimatorParameterType::Bool);
  return i >= 0 && values_[std::size_t(i)] != 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
  int i = Parameter(n, AnimatorParameterType::Int);
  return i >= 0 ? int(values_[std::size_t(i)]) : 0;
}
float Animator::GetFloat(std::string_view n) const {
  int i = Parameter(n, AnimatorParameterType::Float);
  return i >= 0 ? values_[std::size_t(i)] : 0.0f;
}

// ---- states -------------------------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Log::Warning("Animator on '" + gameObject()->name + "': no state '" + std::string(state) + "' to play");
    return;
  }
  // Nothing is written to the rig here; the next Evaluate first advances from this time and then
  // samples.
  state_ = s;
  time_ = normalizedTime;
  fading_ = false;
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) {
    Log::Warning("Animator on '" + gameObject()->name + "': no state '" + std::string(state) + "' to fade to");
    return;
  }
  StartFade(s, seconds, normalizedTime);
}

bool Animator::IsInState(std::string_view state) const { return state_ >= 0 && currentStateName() == state; }

std::string_view Animator::currentStateName() const {
  return state_ >= 0 ? std::string_view(controller_->states()[std::size_t(state_)].name) : std::string_view();
}

void Animator::StartFade(int state, float seconds, float normalizedTime) {
  // A zero duration must not reach Evaluate, which divides by fadeDuration_; and with no state
  // playing there is nothing to fade from.
  if (seconds <= 0.0f || state_ < 0) {
    state_ = state;
    time_ = normalizedTime;
    fading_ = false;
    return;
  }
  if (fading_) {
    // Interrupted mid-blend: fade on from the pose as it stands, so nothing jumps.
    frozen_ = blended_;
    fadeFrom_ = -1;
  } else {
    // The outgoing state keeps its own clock, so it goes on moving during the fade, even when a
    // state fades into itself.
    fadeFrom_ = state_;
    fadeFromTime_ = time_;
  }
  fading_ = true;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = seconds;
  state_ = state;
  time_ = normalizedTime;
}

float Animator::Length(int state) const {
  const AnimatorState& s = controller_->states()[std::size_t(state)];
  float length = s.motion ? s.motion->length : 1.0f;
  // Evaluate divides by this, so a clip of zero length must not give zero. A state without a clip
  // counts as one second long, which lets its exit times work.
  return std::max(length, 1e-4f);
}

// ---- the step -----------------------------------------------------------------------------

bool Animator::Holds(const Transition& t, int state, float before, float after) const {
  const AnimatorTransition& src = *t.source;
  if (src.hasExitTime) {
    const AnimatorState& s = controller_->states()[std::size_t(state)];
    bool loops = s.motion && s.motion->loop;
    // With exitTime 0.9, a step from 1.85 to 1.95 gives floors of 0 and 1, so it crossed; 1.95 to
    // 2.05 gives 1 and 1, so it did not. The other conditions must hold on that very step, whereas
    // the plain threshold below stays met once passed.
    if (loops && src.exitTime < 1.0f) {
      // Met once per pass: this step crossed exitTime + n for some whole n.
      if (std::floor(after - src.exitTime) <= std::floor(before - src.exitTime)) return false;
    } else if (after < src.exitTime) {
      return false;
    }
  }
  for (const Condition& c : t.conditions) {
    float v = values_[std::size_t(c.parameter)];
    // Modes are tied to kinds: Greater on a bool, or If on a float, fails whatever the value.
    bool flag = IsFlag(controller_->parameters()[std::size_t(c.parameter)].type);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = flag && v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = flag && v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = !flag && v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = !flag && v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = !flag && v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = !flag && v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Uses up just the triggers this transition tests; others stay set for later steps. Bools and
// numbers keep their values.
void Animator::Take(const Transition& t) {
  for (const Condition& c : t.conditions)
    if (controller_->parameters()[std::size_t(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[std::size_t(c.parameter)] = 0.0f;
  StartFade(t.destination, t.source->duration, t.source->offset);
}

void Animator::Sample(int state, float normalizedTime, Pose& out) const {
  out.bones = rest_.bones;  // same size: no allocation
  out.values = rest_.values;
  const AnimatorState& s = controller_->states()[std::size_t(state)];
  if (!s.motion || !s.motion->sample) return;
  // Looping time 2.25 samples at 0.25, and -0.25 at 0.75; a clip that doesn't loop holds 1 from
  // there on.
  float t = s.motion->loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
  s.motion->sample(t, out);
}

void Animator::Evaluate(float dt) {
  if (!controller_ || state_ < 0) return;
  const float step = dt * speed;
  const auto& states = controller_->states();

  // Kept for Holds, which needs both ends of the step to see an exit time being crossed.
  const float before = time_;
  // Time counts passes and is not wrapped: 0.1 s of a 2 s clip at speed 1 adds 0.05.
  time_ += step * states[std::size_t(state_)].speed / Length(state_);
  if (fading_) {
    if (fadeFrom_ >= 0) fadeFromTime_ += step * states[std::size_t(fadeFrom_)].speed / Length(fadeFrom_);
    // Fades run on the animator's speed but not on the state's. Ending a finished fade before the
    // transitions are tested lets a new one start from the live state instead of a frozen pose.
    fadeElapsed_ += step;
    if (fadeElapsed_ >= fadeDuration_) fading_ = false;
  }

  bool taken = false;
  for (const Transition& t : anyState_) {
    if (t.destination == state_ && !t.source->canTransitionToSelf) continue;
    if (Holds(t, state_, before, time_)) {
      Take(t);
      taken = true;
      break;
    }
  }
  // The size check covers a state_ beyond the lists Compile built.
  if (!taken && std::size_t(state_) < transitions_.size())
    for (const Transition& t : transitions_[std::size_t(state_)])
      if (Holds(t, state_, before, time_)) {
        // Take has changed state_, so the rest of this list belongs to the state just left; stop
        // here.
        Take(t);
        break;
      }

  // Sampled after the transitions, so a new state shows in the same step. A fade begun just now
  // has weight 0 and still gives the outgoing pose; at 0.05 s of 0.2 s the weight is 0.25.
  Sample(state_, time_, current_);
  if (fading_) {
    if (fadeFrom_ >= 0) Sample(fadeFrom_, fadeFromTime_, source_);
    else source_ = frozen_;
    blended_ = source_;
    blended_.BlendToward(current_, std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f));
  } else {
    blended_ = current_;
  }
  Apply();
}

void Animator::Apply() {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    GameObject* go = bones_[i].get();
    // The slot is skipped, not erased, because clips address bones by index.
    if (!go) continue;
    Transform& t = go->transform();
    const BonePose& p = blended_.bones[i];
    // Only real changes are written, so a still bone doesn't look moved to physics.
    if (!t.localPosition().ExactlyEquals(p.position) || !Same(t.localRotation(), p.rotation))
      t.SetLocalPositionAndRotation(p.position, p.rotation);
    if (!t.localScale().ExactlyEquals(p.scale)) t.SetLocalScale(p.scale);
  }
  for (std::size_t i = 0; i < valueSetters_.size(); ++i)
    if (valueSetters_[i]) valueSetters_[i](blended_.values[i]);
}

// ---- the system ---------------------------------------------------------------------------

void AnimatorSystem::Remove(Animator* a) { std::erase(animators_, a); }

void AnimatorSystem::AfterUpdate() {
  // Indexed because a clip or setter that enables another animator appends to this list, which
  // would invalidate iterators.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    a->Evaluate(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
}

}  // namespace eng
