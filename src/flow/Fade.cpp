// Fading a scene in and out in real time, and holding the scene change until it is covered.
#include "flow/Fade.h"

#include "flow/Config.h"
#include "flow/LoadScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"

void Fade::OnEnable() {
  scr = this;
  image = gameObject()->GetComponent<eng::Image>();
  StartFade(true);
}

void Fade::StartFade(bool fade) {
  // A fade already on its way holds the boot once; restarting it must not hold it twice.
  if (!animate) ++LoadScript::maxOperation;
  fadeTo0 = fade;
  alpha = fade ? 1.0f : 0.0f;
  color = image ? image->color : eng::Color::black();
  SetAlpha(alpha);
  // Taps are caught from the first frame of a fade-out: a second press on the button that
  // asked for the scene change must not reach it again.
  if (!fade && image) image->raycastTarget = true;
  animate = true;
}

void Fade::Update() {
  if (!animate) return;
  const float target = fadeTo0 ? 0.0f : 1.0f;
  if (alpha == target && !fadeTo0) {
    // The opaque picture went out with the last frame: the scene change and its hitch happen
    // behind a covered screen, not behind one still a sixteenth see-through.
    Finish();
    return;
  }
  // Real time: a paused game still fades.
  SetAlpha(eng::Mathf::MoveTowards(alpha, target, eng::Time::unscaledDeltaTime * Config::AnimationSettings::fadeSceneSpeed));
  if (alpha == target && fadeTo0) Finish();
}

void Fade::Finish() {
  if (fadeTo0) {
    if (image) image->raycastTarget = false;
  } else {
    fadeEvent.Invoke();
    fadeEvent.RemoveAllListeners();
    if (image) image->raycastTarget = true;
  }
  animate = false;
  --LoadScript::maxOperation;
}

void Fade::OnDestroy() {
  --LoadScript::maxOperation;
  if (scr == this) scr = nullptr;
}

void Fade::SetAlpha(float a) {
  alpha = a;
  color.a = a;
  if (image) image->color = color;
}
