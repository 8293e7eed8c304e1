// Icons, gloss and glow.
#include "ui_kit/ButtonEffects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "ui_kit/Resources.h"

// Shows an icon's picture from the registered Resources and runs two endless effects, each driven
// by a scalar between 0 and 1. Gloss turns its scalar into a position, glow into a colour. The
// frame callbacks call Step only while startAnimate is set, but Step itself does not check it.
void IconScript::Start() { Init(uiIcon, true); }

void IconScript::Init(UIIcon icon, bool withShadow) {
  if (!Resources::scr) return;
  image = gameObject()->GetComponent<eng::Image>();
  if (!image) return;
  image->sprite = Resources::scr->GetIcon(icon);
  // A set without this picture shows nothing rather than a blank square.
  image->SetEnabled(image->sprite != nullptr);
  uiIcon = icon;
  if (withShadow) Resources::SetShadow(gameObject(), uiShadow);
}

void vfxGloss::Start() { tr = transform(); }

void vfxGloss::SetStart(float xPos) {
  startPos = {-xPos, 0};
  endPos = {xPos, 0};
  tr = transform();
  tr->SetLocalPosition({-xPos, 0, 0});
}

void vfxGloss::LateUpdate() {
  if (startAnimate) Step(eng::Time::unscaledDeltaTime);
}

void vfxGloss::Step(float dt) {
  if (!tr) tr = transform();
  // The ease-out alone would never arrive; the small linear step makes it reach 1 exactly.
  scalar = eng::Mathf::MoveTowards(scalar, 1.0f, dt * 0.075f);
  scalar = eng::Mathf::Lerp(scalar, 1.0f, dt * 2.25f);
  const eng::Vector2 p = eng::Vector2::Lerp(startPos, endPos, scalar);
  tr->SetLocalPosition({p.x, p.y, 0});
  // The reset waits until the position is set, so the right end is shown for a frame before the
  // sweep jumps back.
  if (scalar == 1.0f) scalar = 0.0f;
}

void vfxGlow::Awake() { image = gameObject()->GetComponent<eng::Image>(); }

void vfxGlow::Update() {
  if (startAnimate) Step(eng::Time::unscaledDeltaTime);
}

void vfxGlow::Step(float dt) {
  const float target = animateUp ? 1.0f : 0.0f;
  scalar = eng::Mathf::Lerp(scalar, target, dt);
  // Lerp only closes a share of the gap; this move lands exactly on target, which the equality
  // test needs to turn the pulse round.
  scalar = eng::Mathf::MoveTowards(scalar, target, dt);
  if (scalar == target) animateUp = !animateUp;
  if (image) image->color = eng::Color::Lerp(startColor, endColor, scalar);
}
