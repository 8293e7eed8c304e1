// The stair step's pop, in real time, switched by Settings::animateStair.
#include "world/AnimationBounce.h"

#include "level/Settings.h"
#include "platform/core/Time.h"

// Pops the object's scale: OnEnable shrinks it, LateUpdate grows it to a peak and brings it back,
// and Rest ends the pop at any point. Awake must run first, as it stores the scale the others
// multiply.
void AnimationBounce::Awake() {
  tr = transform();
  currentScale = tr->localScale();
}

void AnimationBounce::OnEnable() {
  if (!Settings::animateStair) return;
  startAnimation = true;
  animationUp = true;
  tr->SetLocalScale(currentScale * firstScale);
}

void AnimationBounce::Rest() {
  startAnimation = false;
  animationUp = false;
  if (tr) tr->SetLocalScale(currentScale);  // never woken, it never moved
}

void AnimationBounce::LateUpdate() {
  if (startAnimation) PopupAnimation();
}

void AnimationBounce::PopupAnimation() {
  // From a rest scale of (1, 1, 1) the way up is 0.5 * sqrt(3), about 0.87, so it takes about 0.17
  // s at speed 5.
  const float step = scaleSpeed * eng::Time::unscaledDeltaTime;
  if (animationUp) {
    eng::Vector3 target = currentScale * scalingUp;
    eng::Vector3 s = eng::Vector3::MoveTowards(tr->localScale(), target, step);
    tr->SetLocalScale(s);
    if (s == target) animationUp = false;
    return;
  }
  eng::Vector3 s = eng::Vector3::MoveTowards(tr->localScale(), currentScale, step);
  tr->SetLocalScale(s);
  if (s == currentScale) {
    startAnimation = false;
    animationUp = true;
  }
}
