// A physics body: mass and motion for the colliders on its object and below it.
//
// A dynamic body drives its Transform: after each physics step its placement is written
// back. A kinematic body follows its Transform instead, and pushes dynamic bodies it meets.
// Either way, code that moves the Transform moves the body before the next step (a dynamic
// body keeps its velocity). isKinematic is a watched setting: assigning it tells the physics
// world, which looks at a body parked out of the simulation (a kinematic body with nothing
// solid) only then. The other settings are plain fields, read at every step of a simulated body.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Watched.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"

namespace eng {

struct BodyState;

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;          // slows the velocity by about drag x velocity per second
  float angularDrag = 0.05f;
  // Spin is capped at this many radians per second, so a hard knock cannot blur a body.
  float maxAngularVelocity = 7.0f;
  bool useGravity = true;
  Watched<bool, Rigidbody> isKinematic{this, false};
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  // The velocity reads what the last step left, or what was set since.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);

  // Forces and torques act in the next physics step; kinematic bodies ignore them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // For a kinematic body: move there during the next step, with the velocity that takes, so
  // what it carries or pushes comes along. Setting the Transform instead teleports it.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  // The centre of mass in world space, from the colliders' volumes.
  Vector3 worldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SettingChanged();

  std::unique_ptr<BodyState> state_;
  template <class, class>
  friend class Watched;
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
};

}  // namespace eng
