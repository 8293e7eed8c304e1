// The running figure's character rig: its animations, its clothes, its death and the
// ragdoll of physics bodies on its limbs.
//
// The character object carries this, StickmanResources and the Animator; its child 0 is
// the armature (the bones, with the ragdoll's bodies, colliders and joints) and its child 1
// the StickmanSkin that shows the clothing mesh on the bones.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/StickmanResources.h"
#include "player/StickmanSkin.h"

class StickmanScript : public eng::Behaviour {
 public:
  enum class AnimationType : std::int32_t { Run = 0, Walk = 1, Swim = 2, Climb = 3 };
  enum class DeathType : std::int32_t { Animation = 0, Ragdoll = 1 };

  AnimationType animationType = AnimationType::Run;
  DeathType deathType = DeathType::Ragdoll;
  eng::Animator* animator = nullptr;
  eng::Color colorHaut = eng::Color::white();
  bool shirt = false;
  eng::Color colorShirt = eng::Color::white();
  bool hose = false;
  eng::Color colorHose = eng::Color::white();
  // The figure's own body parts that are not ragdoll parts (the runner's body and collider
  // above the rig belong here): switched opposite to the ragdoll.
  std::vector<eng::Ref<eng::GameObject>> ignore;
  std::vector<eng::Rigidbody*> rigs;
  std::vector<eng::Collider*> cols;

  void PlayRun();
  void PlayWalk();
  void PlayStop();
  // Clears a landing still pending, so the fall plays out.
  void PlayFall();
  void PlayJump();
  // One of the five dances, at random.
  void PlayDance();

  // On: the animator stops and the limbs fall freely while the own body stands frozen and
  // untouchable. Off: the animator poses the limbs again and the own body is a dynamic,
  // colliding body.
  void SetRagdoll(bool activate);
  // A camera shake, then the ragdoll or the death animation (by deathType); Die(false)
  // undoes it.
  void Die(bool die);
  // Adds direction x velocity to the velocity of every ragdoll body.
  void AddRagdollVelocity(eng::Vector3 direction, float velocity);

  // Set-up as the character is built (what an editor would run on the asset): the mesh
  // and controller for the current values, the materials for the colours, and the ragdoll's
  // bodies and colliders gathered from the rig.
  void SetupStickman();
  void SetMaterials();
  void SetRigidbodys();
  void SetCollider();
  // After a value changed while editing: look-ups, mesh and controller again.
  void OnValidate();

  StickmanSkin* skin() const { return skinnedMesh; }

  void LateUpdate() override;

 private:
  void SetLocalStuff();
  void SetMesh();
  void SetController();
  void ActivateRigidbody(bool on);
  void ActivateCollider(bool on);
  bool Ignored(const eng::GameObject* go) const;

  StickmanResources* resources = nullptr;
  StickmanSkin* skinnedMesh = nullptr;
  bool once = false;
};
