// Building a state machine: parameters, states and transitions by name.
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace eng {

// Collects parameters, states and transitions under names and hands back references, so the caller
// can go on configuring what it just added. The typed Add methods funnel into AddParameter, and
// the state methods look names up through FindState. Positions matter: animators refer to states
// and parameters by index. Mistakes are logged and the build carries on.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float value) {
  for (AnimatorParameter& p : parameters_)
    if (p.name == name) {
      Log::Warning("AnimatorController '" + name_ + "': parameter '" + name + "' declared twice; the last wins");
      // Replaced in place, type included, so the indices of the other parameters don't move.
      p = {std::move(name), type, value};
      return;
    }
  parameters_.push_back({std::move(name), type, value});
}

void AnimatorController::AddBool(std::string name, bool v) { AddParameter(std::move(name), AnimatorParameterType::Bool, v ? 1.0f : 0.0f); }
void AnimatorController::AddInt(std::string name, int v) { AddParameter(std::move(name), AnimatorParameterType::Int, float(v)); }
void AnimatorController::AddFloat(std::string name, float v) { AddParameter(std::move(name), AnimatorParameterType::Float, v); }
void AnimatorController::AddTrigger(std::string name) { AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f); }

AnimatorState& AnimatorController::AddState(std::string name, AnimationClipPtr motion) {
  if (int i = FindState(name); i >= 0) {
    Log::Warning("AnimatorController '" + name_ + "': state '" + name + "' added twice; keeping the first");
    // The new clip is dropped, and the caller goes on configuring the existing state.
    return states_[std::size_t(i)];
  }
  states_.push_back({std::move(name), std::move(motion), 1.0f, {}});
  return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
  int i = FindState(name);
  // The start state chosen earlier stays in force.
  if (i < 0) Log::Error("AnimatorController '" + name_ + "': no state '" + std::string(name) + "' to start in");
  else defaultState_ = i;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string destination) {
  int i = FindState(from);
  if (i < 0) {
    Log::Error("AnimatorController '" + name_ + "': no state '" + std::string(from) + "' to leave for '" + destination + "'");
    // Parked in a list no animator reads, so chained calls such as If and FadeFor still have an
    // object to work on.
    discarded_.push_back({std::move(destination)});
    return discarded_.back();
  }
  // The destination is not checked here, so it may be added later; the animator looks it up when
  // it compiles.
  states_[std::size_t(i)].transitions.push_back({std::move(destination)});
  return states_[std::size_t(i)].transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
  anyState_.push_back({std::move(destination)});
  return anyState_.back();
}

AnimatorState* AnimatorController::state(std::string_view name) {
  int i = FindState(name);
  return i >= 0 ? &states_[std::size_t(i)] : nullptr;
}

// Linear search giving the index or -1; AddState uses it to refuse a second state of the same
// name.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return -1;
}

}  // namespace eng
