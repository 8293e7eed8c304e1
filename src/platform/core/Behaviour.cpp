// Behaviour enabling and its delayed calls.
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

// Holds the behaviour's switches and its table of named methods, and passes activation and timing
// on to the world, reached through gameObject_, which must therefore be set first. Names stop
// here: a delayed call is handed over as an index into methods_.
Transform* Behaviour::transform() const { return &gameObject_->transform(); }

void Behaviour::SetEnabled(bool value) {
  // Setting the same value again returns early, so the world hears of real changes only.
  if (enabled_ == value) return;
  enabled_ = value;
  if (value) gameObject_->world().Activate(this);
  else gameObject_->world().Deactivate(this);
}

void Behaviour::SetUpdating(bool value) {
  if (updating_ == value) return;
  updating_ = value;
  gameObject_->world().RefreshHooks(this);
}

void Behaviour::RegisterMethod(std::string name, std::function<void()> method) {
  int i = MethodIndex(name);
  // Registering a name again replaces the function in its slot, so indices already handed to the
  // world still mean the same name.
  if (i >= 0) methods_[static_cast<std::size_t>(i)].second = std::move(method);
  else methods_.emplace_back(std::move(name), std::move(method));
}

int Behaviour::MethodIndex(std::string_view name) const {
  for (std::size_t i = 0; i < methods_.size(); ++i)
    if (methods_[i].first == name) return static_cast<int>(i);
  return -1;
}

// A repeat of 0 marks a call that runs once.
void Behaviour::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  int i = MethodIndex(method);
  if (i < 0) {
    Log::Warning(std::string("Invoke: no method named '") + std::string(method) + "' on " + gameObject_->name);
    return;
  }
  gameObject_->world().ScheduleInvoke(this, i, delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() { gameObject_->world().CancelInvokes(this, -1); }

void Behaviour::CancelInvoke(std::string_view method) {
  int i = MethodIndex(method);
  // The guard matters: an unknown name gives -1, which the world takes as every method of this
  // behaviour.
  if (i >= 0) gameObject_->world().CancelInvokes(this, i);
}

bool Behaviour::IsInvoking(std::string_view method) const {
  int i = MethodIndex(method);
  return i >= 0 && gameObject_->world().HasInvoke(this, i);
}

void Behaviour::WaitRealtime(float seconds, std::function<void()> fn) {
  gameObject_->world().ScheduleRealtime(this, seconds, std::move(fn));
}

}  // namespace eng
