// The grow-in, on unscaled time.
#include "level/AnimationBrick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// Awake records the full scale before OnEnable zeroes it, so every enabling regrows to the same
// size.
void AnimationBrick::Awake() {
  tr = transform();
  currentScale = tr->localScale();
}

void AnimationBrick::OnEnable() {
  startAnimation = true;
  tr->SetLocalScale(eng::Vector3::zero());
}

void AnimationBrick::LateUpdate() {
  if (!startAnimation) return;
  // At speed 5, a 0.02 s frame moves the scale vector at most 0.1, without overshooting.
  eng::Vector3 s = eng::Vector3::MoveTowards(tr->localScale(), currentScale, eng::Time::unscaledDeltaTime * scaleSpeed);
  tr->SetLocalScale(s);
  if (s == currentScale) startAnimation = false;
}
