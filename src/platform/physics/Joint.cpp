// Joint membership in the physics world and the Bullet constraint each kind builds.
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

Joint::Joint() : state_(std::make_unique<JointState>()) {}

Joint::~Joint() = default;

bool Joint::broken() const { return state_->broken; }

void Joint::OnEnable() { gameObject()->world().GetSystem<PhysicsWorld>().Register(this); }

void Joint::OnDisable() {
  if (auto* w = gameObject()->world().FindSystem<PhysicsWorld>()) w->Unregister(this);
}

std::unique_ptr<btTypedConstraint> FixedJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const {
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const {
  // Bullet hinges about the frames' z axis: turn our x-axis frames so z takes x's place.
  const btMatrix3x3 xToZ(0, 0, 1, 0, 1, 0, -1, 0, 0);
  btTransform ha(frameA.getBasis() * xToZ, frameA.getOrigin());
  btTransform hb(frameB.getBasis() * xToZ, frameB.getOrigin());
  auto hinge = std::make_unique<btHingeConstraint>(a, b, ha, hb);
  if (useLimits) hinge->setLimit(minAngle * Mathf::Deg2Rad, maxAngle * Mathf::Deg2Rad);
  return hinge;
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Create(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                          const btTransform& frameB) const {
  // The cone-twist twists about the frames' x axis, as our joint axis runs.
  auto limb = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
  float twist = std::max(std::fabs(lowTwistLimit), std::fabs(highTwistLimit));
  limb->setLimit(swing1Limit * Mathf::Deg2Rad, swing2Limit * Mathf::Deg2Rad, twist * Mathf::Deg2Rad);
  return limb;
}

}  // namespace eng
