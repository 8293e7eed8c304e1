// One brick of the carried stack: its pop-in, knocking bricks off, gems it touches, the drop.
#pragma once

#include "level/KeptPieces.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

class BrickScript : public eng::Behaviour, public KeptPieces::Piece {
 public:
  // Place in the stack, from the bottom.
  int index = 0;
  // Whether the brick reacts to obstacles and ground.
  bool canCollide = true;

  // Back on the stack: a trigger again, kinematic, without gravity, reacting to contacts.
  void Stack();
  // Drops the brick off the figure as a loose physical body. The count and the brick's
  // active state stay as they are.
  void DeactivateMe();
  // Back as it was built, for its next use from the pool: on the stack's terms (a thrown brick
  // is a loose spinning body), not popping, at its rest scale.
  void Rest() override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  bool popping() const { return scale; }

 private:
  void Pop();
  void KnockOff();
  static void CollectGem(eng::Collider* gem);

  eng::Transform* tr = nullptr;
  eng::Collider* collider_ = nullptr;
  eng::Rigidbody* rb_ = nullptr;
  eng::Vector3 v3Start;  // rest scale; zero until first recorded
  bool bl = false;       // settling back after the overshoot
  bool scale = false;    // the pop runs
};
