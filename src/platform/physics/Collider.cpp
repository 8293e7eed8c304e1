// Collider membership in the physics world, and the primitive shapes' descriptions.
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

// Ties a collider's enabled state to its membership in the physics world and describes its shape
// to that world. Enabling registers it and disabling unregisters it, while a changed setting is
// passed on through the world noted in the shared state. That state also says how the collider is
// placed in Bullet, which is what bounds reads. Describe and Describes are a pair: a field added
// to one must be added to the other.
Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

// Defined here because the header only forward-declares ColliderState, and unique_ptr needs the
// full type to delete it.
Collider::~Collider() = default;

void Collider::OnEnable() { gameObject()->world().GetSystem<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  // Looks the physics world up without requiring it, since there may be none left to leave.
  if (auto* w = gameObject()->world().FindSystem<PhysicsWorld>()) w->Unregister(this);
}

void Collider::SettingChanged() {
  // Before the collider has a world there is nobody to tell.
  if (state_->world) state_->world->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_->registered ? state_->owner : nullptr; }

Bounds Collider::bounds() const {
  const ColliderState& s = *state_;
  btTransform pose;
  if (s.inCompound && s.owner && s.owner->state_->inBullet) {
    const BodyState& b = *s.owner->state_;
    btTransform child = s.relative;
    // Bullet places a body by its centre of mass, so the child's offset must be taken from there:
    // a child at x = 3 with the centre at x = 1 sits at 2.
    child.setOrigin(child.getOrigin() - b.centerOfMass.getOrigin());
    pose = b.body->getWorldTransform() * child;
  } else if (s.group) {
    pose = s.group->object.getWorldTransform() * s.relative;
  } else if (s.inBullet) {
    pose = s.object->getWorldTransform();
  } else {
    return {};
  }
  if (!s.shape) return {};
  btVector3 lo, hi;
  s.shape->getAabb(pose, lo, hi);
  // Passes the middle and half the size: corners at 1 and 5 on an axis give 3 and 2.
  return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

ShapeDescription BoxCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::Box;
  d.center = center;
  d.size = size;
  return d;
}

ShapeDescription SphereCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

ShapeDescription CapsuleCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

bool BoxCollider::Describes(const ShapeDescription& d) const {
  // Exact comparison, so even an edit within the == tolerance is seen as a different shape.
  return d.kind == ShapeDescription::Kind::Box && d.center.ExactlyEquals(center) && d.size.ExactlyEquals(size);
}

bool SphereCollider::Describes(const ShapeDescription& d) const {
  return d.kind == ShapeDescription::Kind::Sphere && d.center.ExactlyEquals(center) && d.radius == radius;
}

bool CapsuleCollider::Describes(const ShapeDescription& d) const {
  return d.kind == ShapeDescription::Kind::Capsule && d.center.ExactlyEquals(center) && d.radius == radius &&
         d.height == height && d.direction == direction;
}

}  // namespace eng
