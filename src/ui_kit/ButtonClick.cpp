// Button presses: the squeeze, the haptic pulses and the click.
#include "ui_kit/ButtonClick.h"

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ButtonClick::Start() { tr = transform(); }

void ButtonClick::OnEnable() { firstDown = false; }

void ButtonClick::OnPointerDown(const eng::PointerEventData&) {
  if (!tr) tr = transform();
  // The resting scale is taken once per enabling, so a press during the grow-back does not
  // take a half-squeezed scale for the rest.
  if (!firstDown) {
    currentScale = tr->localScale();
    firstDown = true;
  }
  animateUp = false;
  startAnimate = true;
  SA::PlayHaptic(eng::HapticPattern::LightImpact);
}

void ButtonClick::OnPointerUp(const eng::PointerEventData&) { animateUp = true; }

void ButtonClick::OnPointerClick(const eng::PointerEventData&) {
  onClick.Invoke();
  // The click's pulse goes through the same gate as every other: a quick tap right after the
  // press pulse plays only that one.
  SA::PlayHaptic(eng::HapticPattern::MediumImpact);
}

void ButtonClick::LateUpdate() {
  if (!startAnimate || !tr) return;
  const float step = eng::Time::unscaledDeltaTime * 3.0f;
  if (!animateUp) {
    tr->SetLocalScale(eng::Vector3::MoveTowards(tr->localScale(), currentScale * Config::AnimationSettings::animationPopupScaleDown, step));
    return;
  }
  tr->SetLocalScale(eng::Vector3::MoveTowards(tr->localScale(), currentScale, step));
  if (tr->localScale() == currentScale) {
    startAnimate = false;
    animateUp = false;
  }
}
