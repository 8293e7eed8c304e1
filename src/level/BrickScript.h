// One brick of the carried stack: knocking bricks off, gems it touches, the drop; and its pop-in.
#pragma once

#include "level/KeptPieces.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

class BrickPop;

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
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider* other) override;

  bool popping() const;

 private:
  void KnockOff();
  static void CollectGem(eng::Collider* gem);

  eng::Transform* tr = nullptr;
  eng::Collider* collider_ = nullptr;
  eng::Rigidbody* rb_ = nullptr;
  BrickPop* pop_ = nullptr;
};

// The brick's pop-in each time it is shown: up to a quarter over its rest scale, then back. It
// is enabled only while it plays, so a stack at rest costs the frame nothing per brick.
class BrickPop : public eng::Behaviour {
 public:
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Plays from nothing (the brick was shown again).
  void Play() { SetEnabled(true); }
  // Not playing, at its rest scale.
  void Stop();
  bool playing() const { return scale; }

 private:
  eng::Vector3 v3Start;  // rest scale; zero until first recorded
  bool bl = false;       // settling back after the overshoot
  bool scale = false;    // the pop runs
};
