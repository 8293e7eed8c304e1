// Inside the physics package: the Bullet objects behind each body and collider, and the
// bookkeeping that mirrors the scene into them. Only the physics sources include this.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline bool SameScale(Vector3 a, Vector3 b) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-6f * std::max(1.0f, std::fabs(a[i]))) return false;
  return true;
}

// Equal but for float noise: a placement worked out again from the same values.
inline bool NearlySame(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

class PhysicsWorld;
struct BodyState;
struct TriggerGroup;

// The user pointer of every Bullet object we create: which body or collider it stands for.
struct PhysicsLink {
  Rigidbody* body = nullptr;     // the body itself, or the body a lone collider belongs to
  BodyState* bodyState = nullptr;
  Collider* collider = nullptr;  // set when the object stands for one collider alone
  TriggerGroup* group = nullptr;  // set when it stands for a group of carried triggers
  bool trigger = false;          // as built
  bool hollow = false;           // a body with no solid collider: it touches nothing itself
};

struct BodyState {
  PhysicsLink link;
  PhysicsWorld* world = nullptr;  // while registered: told of watched settings and move requests
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> attached;  // every collider that belongs to this body
  std::vector<Collider*> solids;    // the compound's children, in order
  btTransform centerOfMass = btTransform::getIdentity();  // the body frame in the object's frame
  btVector3 unitInertia{0.4f, 0.4f, 0.4f};                 // inertia for a mass of 1
  bool registered = false, inBullet = false, structureDirty = true;
  // In the world's per-step pass over bodies; a parked body with nothing to do leaves it.
  bool listed = false;
  std::uint64_t order = 0;  // registration order, the order of that pass
  std::size_t simulatedIndex = 0;  // in the world's list of bodies in Bullet, while in it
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
  PhysicsWorld* world = nullptr;  // while registered: told of watched settings
  std::uint32_t id = 0;
  int index = -1;  // in the world's collider list
  bool registered = false;
  bool mesh = false;  // a MeshCollider: asked once, a collider never changes its kind
  const Transform* transform = nullptr;  // its object's, kept at hand for the per-step loops
  Rigidbody* owner = nullptr;
  bool inCompound = false;  // a child of the owner's compound; otherwise an object of its own
  bool inBullet = false;    // its own object is in the Bullet world
  std::size_t loneIndex = 0;  // ... at this place in the world's list of them
  TriggerGroup* group = nullptr;  // or a child of a group's shape, at groupIndex
  int groupIndex = -1;
  std::uint64_t seenLocal = 0;  // its transform's local version as last placed in the group
  bool dirty = true;        // the shape must be rebuilt
  std::uint64_t seenVersion = 0, seenHierarchy = 0;

  // What the current shape was built from.
  ShapeDescription built;
  Vector3 builtScale{1, 1, 1};
  bool builtTrigger = false, builtHull = false;

  // Placement in the owner's object frame (compound children) or on the group's parent
  // (grouped triggers), center offset included.
  btTransform relative = btTransform::getIdentity();
  double volume = 1;

  // Declared so the shape goes before the triangles it reads, and the object before both.
  std::unique_ptr<btStridingMeshInterface> triangles;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
};

// Triggers of kinematic bodies that ride side by side on one parent (the bricks of a carried
// stack): one Bullet object whose child shapes are the triggers, placed on the parent. When the
// parent moves, the group moves once, however many triggers it holds; contacts still name the
// trigger (the child) that made them. Triggers of one group never report each other.
struct TriggerGroup {
  PhysicsLink link;
  Ref<GameObject> frameObject;  // the parent; the group goes stale if it is destroyed
  const Transform* frame = nullptr;
  int layer = 0;
  // Its box is the box of its children's tree, kept up to date as they move, join and
  // leave, so it is never worked out child by child.
  struct Shape : btCompoundShape {
    Shape() : btCompoundShape(true) {}
    void FitToChildren() {
      const btDbvt* tree = getDynamicAabbTree();
      if (tree && tree->m_root) {
        m_localAabbMin = tree->m_root->volume.Mins();
        m_localAabbMax = tree->m_root->volume.Maxs();
      } else {
        m_localAabbMin = m_localAabbMax = btVector3(0, 0, 0);
      }
    }
  } compound;
  btCollisionObject object;
  std::vector<Collider*> members;  // members[i] is the compound's child i
  bool inBullet = false;
  std::uint64_t seenVersion = 0;       // the frame's world version as last placed
  std::uint64_t seenChildren = 0;      // ... and its children's version
  std::uint64_t scaleSeenVersion = 0;  // ... and as last checked for a change of scale
  // The frame's children's and hierarchy versions as last checked: while neither moves, no
  // member was moved, re-parented or resized on it.
  std::uint64_t checkedChildren = 0, checkedHierarchy = 0;
  Vector3 frameScale{1, 1, 1};
  bool frameScaleChanged = false;  // this sync: every member's place and scale are looked at
  bool reshaped = false;           // a child moved on the frame: the box is worked out again
};

struct JointState {
  bool registered = false, inBullet = false, broken = false;
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;  // the bodies it was built between (b null: the world)
  Rigidbody* b = nullptr;
  std::uint32_t buildsA = 0, buildsB = 0;
};

}  // namespace eng
