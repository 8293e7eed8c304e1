// The plus-one pool and the flight of one popup.
#include "world/Plus1.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// Start fills the pool through Spawn, and Activate hands out its popups in turn. Switching a popup
// on runs plusone::OnEnable, which resets the flight; its Update then moves it until it switches
// itself off.
void Plus1::Awake() { scr = this; }

void Plus1::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void Plus1::Start() { Spawn(); }

void Plus1::Spawn() {
  if (!prefPlus1) return;
  for (int i = 0; i < amount; ++i) {
    eng::GameObject* popup = eng::Instantiate(*prefPlus1, transform());
    popup->transform().SetLocalPosition({1000, 1000, 1000});
    plus.push_back(popup);
  }
}

void Plus1::Activate() {
  // A pickup before the pool exists (its first frame) has nothing to show.
  if (plus.empty()) return;
  eng::GameObject* popup = plus[static_cast<std::size_t>(index)];
  // Off and on again, because a popup still flying would otherwise get no new OnEnable and would
  // not restart.
  popup->SetActive(false);
  popup->SetActive(true);
  popup->transform().SetAsLastSibling();
  // With ten popups, index 9 is followed by 0.
  index = index + 1 >= static_cast<int>(plus.size()) ? 0 : index + 1;
}

void plusone::Awake() { cg = gameObject()->GetComponent<eng::CanvasGroup>(); }

void plusone::OnEnable() {
  transform()->SetLocalPosition(eng::Vector3::zero());
  moveto = {50, 50, 0};
  firstPosition = eng::Vector3::zero();
  if (cg) cg->alpha = 1.0f;
}

void plusone::Update() {
  // The path is about 70.7 units long, so a flight lasts about 0.71 s.
  eng::Vector3 p = eng::Vector3::MoveTowards(transform()->localPosition(), moveto, 100.0f * eng::Time::unscaledDeltaTime);
  transform()->SetLocalPosition(p);
  // Remaining distance over full distance: 1 at the start, 0.5 halfway, 0 on arrival.
  if (cg) cg->alpha = eng::Vector3::Distance(moveto, p) / eng::Vector3::Distance(moveto, firstPosition);
  if (p == moveto) gameObject()->SetActive(false);
}
