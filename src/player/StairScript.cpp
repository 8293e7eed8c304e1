// A stair step's fall and shrink, and its return to rest when the pool hands it out again.
#include "player/StairScript.h"

#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "world/AnimationBounce.h"

using eng::Vector3;

void StairScript::Awake() {
  rb = gameObject()->GetComponent<eng::Rigidbody>();
  bounce_ = gameObject()->GetComponent<AnimationBounce>();
  restScale_ = transform()->localScale();
  RegisterMethod("Disable", [this] { Disable(); });
}

void StairScript::Fall(float /*fallAfterTime*/) { FallDown(); }

void StairScript::FallDown() {
  if (!Settings::stairFall) return;
  if (rb) {
    rb->useGravity = true;
    rb->SetVelocity(rb->velocity() + Vector3{0, -2, 0});
  }
  fall = true;
  dropped_ = true;
}

// Every frame of the fall asks for one shrink step 1.5 s later: the step falls for 1.5 s and
// then shrinks over as many frames as it fell.
void StairScript::LateUpdate() {
  if (fall) Invoke("Disable", 1.5f);
}

void StairScript::Disable() {
  const float step = eng::Time::deltaTime * 5.0f;
  Vector3 s = Vector3::Lerp(transform()->localScale(), Vector3::zero(), step);
  s = Vector3::MoveTowards(s, Vector3::zero(), step);
  transform()->SetLocalScale(s);
  if (!(s == Vector3::zero())) return;
  gameObject()->SetActive(false);
  fall = false;
}

// Without this a step that fell last time would fall again the moment it is placed, and the
// shrink steps still queued from its last fall would shrink it under the figure's feet.
void StairScript::Reuse() {
  if (!dropped_) return;  // fresh from the pool, or never released since its last placing
  dropped_ = false;
  CancelInvoke("Disable");
  fall = false;
  if (rb) {
    rb->useGravity = false;
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
  }
  transform()->SetLocalScale(restScale_);
}

void StairScript::Rest() {
  Reuse();
  if (bounce_) bounce_->Rest();
}
