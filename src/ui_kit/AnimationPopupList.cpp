// The pop-in list's reveal.
#include "ui_kit/AnimationPopupList.h"

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// Reveals groups of objects as a chain of timed calls. Init hides everything and ScheduleNext sets
// a wait that calls ActivateElement, which shows one group and schedules the next. currentIndex
// and nextDue_ carry the progress.
constexpr const char* kNullWarning = "SA: AnimationPopupList - Null GameObject";

}  // namespace

void AnimationPopupList::OnEnable() { Init(); }

void AnimationPopupList::OnDisable() {
  ++generation_;
  HideAll();
}

void AnimationPopupList::Init() {
  ++generation_;
  HideAll();
  currentIndex = 0;
  nextDue_ = eng::Time::unscaledTime;
  if (Config::AnimationSettings::animationPopupListActive) ScheduleNext();
  else ShowAll();
}

void AnimationPopupList::ActivateElement() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(parentList.childList.size())) return;
  const Child& step = parentList.childList[static_cast<std::size_t>(currentIndex)];
  // Advanced before ScheduleNext, which reads it to decide whether a step is left.
  ++currentIndex;
  ShowStep(step);
  ScheduleNext();
}

void AnimationPopupList::HideAll() {
  for (const Child& step : parentList.childList)
    for (const eng::Ref<eng::GameObject>& go : step.childElement)
      if (go) go->SetActive(false);
}

void AnimationPopupList::ShowAll() {
  for (const Child& step : parentList.childList) ShowStep(step);
}

void AnimationPopupList::ShowStep(const Child& step) {
  for (const eng::Ref<eng::GameObject>& go : step.childElement) {
    if (go) go->SetActive(true);
    else eng::Log::Warning(kNullWarning);
  }
}

void AnimationPopupList::ScheduleNext() {
  // After the last step one more call finds nothing to show and ends the chain.
  if (currentIndex >= static_cast<int>(parentList.childList.size())) return;
  const unsigned generation = generation_;
  nextDue_ += Config::AnimationSettings::popupListSpeed;
  // Lateness is taken off the next wait: with 0.1 between steps, one due at 1.1 but shown at 1.13
  // leaves 0.07 until 1.2. The captured generation is a copy, so a later change to generation_
  // makes this call do nothing.
  WaitRealtime(nextDue_ - eng::Time::unscaledTime, [this, generation] {
    if (generation == generation_) ActivateElement();
  });
}
