// The figure's character rig. So far only the calls the runner makes, with the parameters
// they set on the animator; the character work adds the rig, its clips and the ragdoll.
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class StickmanScript : public eng::Behaviour {
 public:
  eng::Animator* animator = nullptr;
  // The figure's own body parts that are not ragdoll parts: switched opposite to the ragdoll.
  std::vector<eng::Ref<eng::GameObject>> ignore;

  void PlayRun() { Move(true, false, false); }
  void PlayWalk() { Move(false, true, false); }
  void PlayStop() { Move(false, false, false); }
  void PlayFall() {
    if (Ready()) animator->ResetTrigger("ground");
    Move(false, false, true);
  }
  void PlayDance() {
    if (Ready()) animator->Play("Dance");
  }

  // With the ragdoll off the own body (the ignore objects) is a dynamic, colliding body.
  void SetRagdoll(bool activate) {
    if (animator) animator->SetEnabled(!activate);
    for (eng::GameObject* go : ignore) {
      if (!go) continue;
      if (auto* rb = go->GetComponent<eng::Rigidbody>()) {
        rb->collisionDetectionMode = eng::CollisionDetectionMode::ContinuousSpeculative;
        rb->isKinematic = activate;
        rb->useGravity = !activate;
      }
      if (auto* c = go->GetComponent<eng::Collider>()) c->SetEnabled(!activate);
    }
  }
  void Die(bool die) { SetRagdoll(die); }
  void AddRagdollVelocity(eng::Vector3, float) {}

 private:
  bool Ready() const { return animator && animator->controller(); }
  void Move(bool run, bool walk, bool fall) {
    if (!Ready()) return;
    animator->SetBool("run", run);
    animator->SetBool("walk", walk);
    animator->SetBool("fall", fall);
  }
};
