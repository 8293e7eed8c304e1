// Inside the physics package: the Bullet objects behind each body and collider, and the
// bookkeeping that mirrors the scene into them. Only the physics sources include this.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodyState;

// The user pointer of every Bullet object we create: which body or collider it stands for.
struct PhysicsLink {
  Rigidbody* body = nullptr;     // the body itself, or the body a lone collider belongs to
  BodyState* bodyState = nullptr;
  Collider* collider = nullptr;  // set when the object stands for one collider alone
  bool trigger = false;          // as built
  bool hollow = false;           // a body with no solid collider: it touches nothing itself
};

struct BodyState {
  PhysicsLink link;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> attached;  // every collider that belongs to this body
  std::vector<Collider*> solids;    // the compound's children, in order
  btTransform centerOfMass = btTransform::getIdentity();  // the body frame in the object's frame
  btVector3 unitInertia{0.4f, 0.4f, 0.4f};                 // inertia for a mass of 1
  bool registered = false, inBullet = false, structureDirty = true;
  std::uint64_t seenVersion = 0, seenHierarchy = 0;
  int depth = 0;
  std::uint32_t builds = 0;  // counts rebuilds, so joints know to take new frames

  // Settings as last applied to Bullet.
  bool kinematic = false, gravity = true;
  float mass = 1, drag = 0, angularDrag = 0.05f, dampingStep = 0;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
  std::uint64_t gravityEpoch = 0;

  // Motion mirrored from Bullet after each step, or set by code since.
  Vector3 velocity, angularVelocity, stepStartVelocity;
  bool velocityDirty = false, angularDirty = false;
  Vector3 force, torque, impulse, torqueImpulse, angularAcceleration, angularVelocityChange;
  bool hasMovePosition = false, hasMoveRotation = false, moveApplied = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  bool sleepRequest = false;
};

struct ColliderState {
  PhysicsLink link;
  std::uint32_t id = 0;
  int index = -1;  // in the world's collider list
  bool registered = false;
  Rigidbody* owner = nullptr;
  bool inCompound = false;  // a child of the owner's compound; otherwise an object of its own
  bool inBullet = false;    // its own object is in the Bullet world
  bool dirty = true;        // the shape must be rebuilt
  std::uint64_t seenVersion = 0, seenHierarchy = 0;

  // What the current shape was built from.
  ShapeDescription built;
  Vector3 builtScale{1, 1, 1};
  bool builtTrigger = false, builtHull = false;

  // Placement in the owner's object frame (compound children), center offset included.
  btTransform relative = btTransform::getIdentity();
  double volume = 1;

  // Declared so the shape goes before the triangles it reads, and the object before both.
  std::unique_ptr<btStridingMeshInterface> triangles;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
};

struct JointState {
  bool registered = false, inBullet = false, broken = false;
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;  // the bodies it was built between (b null: the world)
  Rigidbody* b = nullptr;
  std::uint32_t buildsA = 0, buildsB = 0;
};

}  // namespace eng
