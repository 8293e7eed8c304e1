// Physics types shared by bodies, colliders and contact handlers, and the world-wide settings.
#pragma once

#include <limits>
#include <span>
#include <string>

#include "platform/math/Vector.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,          // mass x distance / s^2, spread over the next step
  Acceleration,   // distance / s^2, whatever the mass
  Impulse,        // mass x distance / s, all at once
  VelocityChange  // distance / s, all at once, whatever the mass
};

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
  return (static_cast<int>(set) & static_cast<int>(c)) == static_cast<int>(c);
}

// Discrete checks contacts at each step's positions; the continuous modes also stop a fast
// body from passing through thin ground between two steps.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct ContactPoint {
  Vector3 point;
  // Points from the other collider toward this one.
  Vector3 normal;
  // Negative when the two overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision handler receives: the other side of the contact. The contact list is only
// valid during the call.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to, or null
  // The other side's velocity minus this side's, as the step began.
  Vector3 relativeVelocity;
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
  const std::string& tag() const;
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

// World-wide physics settings and queries, for the current world.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // (0, -9.81, 0) until changed; a change reaches every body at the next step.
  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  // Layers 0..31. Every pair collides until told otherwise.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Whether ray casts hit triggers when a query does not say.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  // The nearest collider along a ray, among the layers of layerMask. A query sees every
  // transform as code left it, every collider that came or went and every mesh rebuilt; any
  // other setting of a collider or body (size, trigger) changed with nothing moved is seen from
  // the next frame or step, or at once after SyncTransforms.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Moves the physics world to the transforms now; queries do it on their own.
  static void SyncTransforms();
};

}  // namespace eng
