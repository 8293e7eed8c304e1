// Joints that hold a body to another body, or to the world: fixed, hinge, and the limb joint
// a ragdoll is built from.
//
// A joint sits on an object with a Rigidbody. Its anchor and axes are in that object's space
// and are taken where both bodies are when the joint first joins the world (and again after
// either body is rebuilt). A joint whose breakForce is exceeded breaks for good.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace eng {

class Rigidbody;
struct JointState;

class Joint : public Behaviour {
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;  // null: held to the world
  Vector3 anchor;
  Vector3 axis = Vector3::right();
  bool enableCollision = false;  // may the two bodies still collide with each other
  float breakForce = Physics::Infinity;

  bool broken() const;

  void OnEnable() override;
  void OnDisable() override;

  // Builds the Bullet constraint between frames given in each body's own frame; the frames'
  // x axis is the joint axis and their y axis the joint's second axis.
  virtual std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const = 0;
  // The joint's second axis, square to the first; in this object's space.
  virtual Vector3 secondaryAxis() const { return Vector3::up(); }

 protected:
  Joint();

 private:
  std::unique_ptr<JointState> state_;
  friend class PhysicsWorld;
};

// Holds the two bodies together as one.
class FixedJoint : public Joint {
 public:
  std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) const override;
};

// Turns about the axis only, within [minAngle, maxAngle] degrees when useLimits is set.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -45.0f, maxAngle = 45.0f;
  std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) const override;
};

// A limb: twists about the axis and swings about the swing axis and the third axis, each
// within its limit in degrees (the twist limit is taken as the larger of low and high).
class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis = Vector3::up();
  float lowTwistLimit = -20.0f, highTwistLimit = 70.0f;
  float swing1Limit = 40.0f, swing2Limit = 40.0f;
  std::unique_ptr<btTypedConstraint> Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                            const btTransform& frameB) const override;
  Vector3 secondaryAxis() const override { return swingAxis; }
};

}  // namespace eng
