// A pop-in list: groups of elements revealed one group after another, popupListSpeed seconds
// apart, so a panel's contents cascade in; or all at once when the lists are switched off.
//
// The steps are timed in real time, so a panel that opens while the game is paused (the
// revive countdown, a full-screen ad) still fills; and a reveal that is restarted or
// disabled mid-way is cancelled, so no stale step shows an element later.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
}

class AnimationPopupList : public eng::Behaviour {
 public:
  struct Child {
    // Shown together in one step.
    std::vector<eng::Ref<eng::GameObject>> childElement;
  };
  struct Parent {
    std::vector<Child> childList;
  };

  Parent parentList;
  // The next step to show.
  int currentIndex = 0;

  // Hides every step and starts the reveal from the first. Runs whenever the list is enabled.
  void Init();
  // Shows the next step and schedules the one after it.
  void ActivateElement();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideAll();
  void ShowAll();
  void ShowStep(const Child& step);
  void ScheduleNext();

  // Bumped by every Init and disable: a step scheduled before it finds itself stale.
  unsigned generation_ = 0;
  // When the next step is due (real time): counted from the reveal's start, so the steps keep
  // their spacing however the frames fall.
  float nextDue_ = 0.0f;
};
