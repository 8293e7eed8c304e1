// The popup's grow and settle.
#include "ui_kit/AnimationPopup.h"

#include "flow/Config.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

// Plays a scale animation each time the element is enabled. Awake stores the transform and its
// resting scale, so it must run before OnEnable sets the scale to zero; LateUpdate then moves the
// scale until startAnimation is cleared.
void AnimationPopup::Awake() {
  tr = transform();
  currentScale = tr->localScale();
}

void AnimationPopup::OnEnable() {
  startAnimation = true;
  animationUp = true;
  tr->SetLocalScale({0, 0, 0});
}

void AnimationPopup::LateUpdate() {
  if (!startAnimation) return;
  using Anim = Config::AnimationSettings;
  const float k = eng::Time::unscaledDeltaTime * Anim::popupSpeed;
  auto approach = [&](eng::Vector3 target) {
    // Lerp covers a share of what is left and would only creep closer; MoveTowards adds a step of
    // up to k, so the target is reached exactly and the comparison can end the phase.
    eng::Vector3 s = eng::Vector3::Lerp(tr->localScale(), target, k);
    tr->SetLocalScale(eng::Vector3::MoveTowards(s, target, k));
    return tr->localScale() == target;
  };
  switch (Anim::animationStyle) {
    case AnimationStyle::Popup:
      if (animationUp) {
        if (approach(currentScale * Anim::animationPopupScaleUp)) animationUp = false;
      } else if (approach(currentScale)) {
        startAnimation = false;
        animationUp = true;
      }
      break;
    case AnimationStyle::PopupUpOnly:
      if (animationUp && approach(currentScale)) startAnimation = false;
      break;
    case AnimationStyle::Fade:
      // Nothing grows in the fade style; the element stands at its resting size.
      tr->SetLocalScale(currentScale);
      startAnimation = false;
      break;
  }
}
