// The shapes that touch: the collider base and the box, sphere and capsule colliders.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it; without one
// it is static. Triggers report overlaps (OnTrigger*) and push nothing; solid colliders
// collide (OnCollision*) when at least one side is a dynamic body. Sizes are in the object's
// own space and scale with it. Disabling a collider or deactivating its object takes it out
// of the world, with an Exit for every contact it had.
//
// The trigger flag and the primitives' sizes are watched settings: assigning one tells the
// physics world, which rebuilds what depends on it before the next step.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Watched.h"
#include "platform/render/Mesh.h"

namespace eng {

class Rigidbody;
struct ColliderState;

// What a collider is, in its object's space before scale; the physics world builds the
// Bullet shape from it and rebuilds when it changes.
struct ShapeDescription {
  enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
  Vector3 center;
  Vector3 size = Vector3::one();
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  const Mesh* mesh = nullptr;
  std::uint64_t meshVersion = 0;
  bool convex = false;

  bool operator==(const ShapeDescription&) const = default;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  Watched<bool, Collider> isTrigger{this, false};

  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;
  // The world box around the collider as of the last physics step or query.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  virtual ShapeDescription Describe() const = 0;
  // Whether a shape built from d is still this collider's; asked every step of a collider that
  // rides on its own, so the primitives answer from their fields without making a description.
  virtual bool Describes(const ShapeDescription& d) const { return Describe() == d; }

 protected:
  Collider();
  // A watched setting changed: the physics world looks at this collider again.
  void SettingChanged();

 private:
  std::unique_ptr<ColliderState> state_;
  friend class PhysicsWorld;
  template <class, class>
  friend class Watched;
};

class BoxCollider : public Collider {
 public:
  Watched<Vector3, Collider> center{this};
  Watched<Vector3, Collider> size{this, Vector3::one()};
  ShapeDescription Describe() const override;
  bool Describes(const ShapeDescription& d) const override;
};

class SphereCollider : public Collider {
 public:
  Watched<Vector3, Collider> center{this};
  Watched<float, Collider> radius{this, 0.5f};
  ShapeDescription Describe() const override;
  bool Describes(const ShapeDescription& d) const override;
};

class CapsuleCollider : public Collider {
 public:
  Watched<Vector3, Collider> center{this};
  Watched<float, Collider> radius{this, 0.5f};
  Watched<float, Collider> height{this, 2.0f};  // end to end, caps included
  Watched<int, Collider> direction{this, 1};    // 0 x, 1 y, 2 z
  ShapeDescription Describe() const override;
  bool Describes(const ShapeDescription& d) const override;
};

}  // namespace eng
