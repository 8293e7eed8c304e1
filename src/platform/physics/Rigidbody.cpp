// Rigidbody: motion requests queued for the next physics step, and membership in the world.
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

// Holds a body's motion requests until the physics step takes them up. Velocity setters store a
// value and raise a flag, forces add up in BodyState, and a kinematic body's moves wait there as
// targets. OnEnable and OnDisable register the body with the PhysicsWorld and remove it again.
Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {
  state_->link.body = this;
  state_->link.bodyState = state_.get();
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { gameObject()->world().GetSystem<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
  if (auto* w = gameObject()->world().FindSystem<PhysicsWorld>()) w->Unregister(this);
}

void Rigidbody::SettingChanged() {
  // Without a world there is nobody to tell, so the change just stays in the field.
  if (state_->world) state_->world->BodyChanged(this);
}

// The stored velocity is hidden, not cleared, while the body is kinematic.
Vector3 Rigidbody::velocity() const { return isKinematic ? Vector3::zero() : state_->velocity; }

void Rigidbody::SetVelocity(Vector3 v) {
  state_->velocity = v;
  state_->velocityDirty = true;
}

Vector3 Rigidbody::angularVelocity() const { return isKinematic ? Vector3::zero() : state_->angularVelocity; }

void Rigidbody::SetAngularVelocity(Vector3 w) {
  state_->angularVelocity = w;
  state_->angularDirty = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Dropped rather than queued, so nothing builds up to act once the body turns dynamic.
  if (isKinematic) return;
  BodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force: s.force += force; break;
    // Mass is applied at the call: acceleration 3 on mass 2 adds force 6, and a later mass change
    // does not alter it.
    case ForceMode::Acceleration: s.force += force * mass; break;
    case ForceMode::Impulse: s.impulse += force; break;
    case ForceMode::VelocityChange: s.impulse += force * mass; break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  BodyState& s = *state_;
  switch (mode) {
    case ForceMode::Force: s.torque += torque; break;
    case ForceMode::Impulse: s.torqueImpulse += torque; break;
    // These two ignore the inertia, so they go straight to the spin.
    case ForceMode::Acceleration: s.angularVelocityChange += torque * Time::fixedDeltaTime; break;
    case ForceMode::VelocityChange: s.angularVelocityChange += torque; break;
  }
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!isKinematic) {
    transform()->SetPosition(position);
    return;
  }
  // Only the latest target is kept; a second call before the step replaces the first.
  state_->movePosition = position;
  state_->hasMovePosition = true;
  if (state_->world) state_->world->BodyMoveRequested(this);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!isKinematic) {
    transform()->SetRotation(rotation);
    return;
  }
  state_->moveRotation = rotation;
  state_->hasMoveRotation = true;
  if (state_->world) state_->world->BodyMoveRequested(this);
}

bool Rigidbody::IsSleeping() const {
  const BodyState& s = *state_;
  // The order matters: body is only followed once inBullet holds.
  return s.inBullet && !s.kinematic && !s.body->isActive();
}

void Rigidbody::WakeUp() {
  if (auto* w = gameObject()->world().FindSystem<PhysicsWorld>()) w->SetBodySleeping(this, false);
}

void Rigidbody::Sleep() {
  if (auto* w = gameObject()->world().FindSystem<PhysicsWorld>()) w->SetBodySleeping(this, true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = gameObject()->transform();
  // The offset is turned but not scaled: (0, 1, 0) on a body at (5, 0, 0) turned 90 degrees about
  // z gives (4, 0, 0).
  return t.position() + t.rotation() * FromBt(state_->centerOfMass.getOrigin());
}

}  // namespace eng
