// The character rig: animator parameters, clothing, the ragdoll switch and death.
#include "player/StickmanScript.h"

#include "level/Settings.h"
#include "platform/core/Random.h"
#include "platform/device/CameraShaker.h"
#include "platform/render/Material.h"

// Run and walk are kept mutually exclusive by setting both flags on each call, and clearing "fall"
// here is what takes the figure out of a fall begun by PlayFall.
void StickmanScript::PlayRun() {
  if (!animator) return;
  animator->SetBool("run", true);
  animator->SetBool("walk", false);
  animator->SetBool("fall", false);
}

void StickmanScript::PlayWalk() {
  if (!animator) return;
  animator->SetBool("walk", true);
  animator->SetBool("run", false);
  animator->SetBool("fall", false);
}

void StickmanScript::PlayStop() {
  if (!animator) return;
  animator->SetBool("run", false);
  animator->SetBool("walk", false);
  animator->SetBool("fall", false);
}

void StickmanScript::PlayFall() {
  if (!animator) return;
  animator->ResetTrigger("ground");
  animator->SetBool("fall", true);
}

void StickmanScript::PlayJump() {
  if (animator) animator->SetTrigger("jump");
}

void StickmanScript::PlayDance() {
  if (!animator) return;
  animator->Play("Dance");
  // The upper bound is exclusive, so the pick is 0 to 4.
  animator->SetInteger("dance", eng::Random::Range(0, 5));
}

// One-time set-up, run late in the first frame. It picks animationType from Settings, so a value
// set earlier is replaced: Swim becomes Run when holdInHand is off. Later changes to the clothes
// or the type need OnValidate or SetupStickman to show.
void StickmanScript::LateUpdate() {
  if (once) return;
  // A figure that carries its bricks in its hands walks.
  animationType = Settings::holdInHand ? AnimationType::Walk : AnimationType::Run;
  SetLocalStuff();
  SetMesh();
  SetController();
  SetRagdoll(false);
  once = true;
}

void StickmanScript::OnValidate() {
  SetLocalStuff();
  SetMesh();
  SetController();
}

void StickmanScript::SetLocalStuff() {
  animator = gameObject()->GetComponent<eng::Animator>();
  resources = gameObject()->GetComponent<StickmanResources>();
  eng::Transform& t = gameObject()->transform();
  // With fewer than two children there is no skin, and SetMesh and SetMaterials then do nothing.
  skinnedMesh = t.childCount() > 1 ? t.GetChild(1)->gameObject()->GetComponent<StickmanSkin>() : nullptr;
}

void StickmanScript::SetMesh() {
  if (!skinnedMesh || !resources) return;
  if (hose && shirt) skinnedMesh->SetSharedMesh(resources->meshHoseShirt);
  else if (hose) skinnedMesh->SetSharedMesh(resources->meshHose);
  else if (shirt) skinnedMesh->SetSharedMesh(resources->meshShirt);
  else skinnedMesh->SetSharedMesh(resources->meshNormal);
}

void StickmanScript::SetController() {
  if (!animator || !resources) return;
  eng::AnimatorControllerPtr chosen;
  switch (animationType) {
    case AnimationType::Run: chosen = resources->runController; break;
    case AnimationType::Walk: chosen = resources->walkController; break;
    case AnimationType::Swim: chosen = resources->swimController; break;
    case AnimationType::Climb: chosen = resources->climbController; break;
    // An out-of-range type leaves the present controller running.
    default: return;
  }
  // Handing the animator the controller it already runs would restart it from its first
  // state and drop what gameplay asked of it before this frame (a run already started).
  if (chosen != animator->controller()) animator->SetController(chosen);
}

// The animator and the limb bodies must not both drive the bones, so they switch in opposite
// directions in one call.
void StickmanScript::SetRagdoll(bool activate) {
  if (animator) animator->SetEnabled(!activate);
  ActivateRigidbody(activate);
  ActivateCollider(activate);
}

void StickmanScript::ActivateRigidbody(bool on) {
  for (const eng::Ref<eng::GameObject>& go : ignore) {
    // Entries whose object is gone are skipped. The rigs list holds plain pointers instead, so it
    // has to be gathered again if a limb body is destroyed.
    if (!go) continue;
    auto* rb = go->GetComponent<eng::Rigidbody>();
    if (!rb) continue;
    rb->collisionDetectionMode = eng::CollisionDetectionMode::ContinuousSpeculative;
    rb->isKinematic = on;
    rb->useGravity = !on;
  }
  for (eng::Rigidbody* rb : rigs) {
    rb->isKinematic = !on;
    rb->useGravity = on;
  }
}

void StickmanScript::ActivateCollider(bool on) {
  for (const eng::Ref<eng::GameObject>& go : ignore) {
    if (!go) continue;
    if (auto* c = go->GetComponent<eng::Collider>()) c->SetEnabled(!on);
  }
  for (eng::Collider* c : cols) c->SetEnabled(on);
}

void StickmanScript::Die(bool die) {
  if (eng::CameraShaker* shaker = eng::CameraShaker::Instance()) shaker->ShakeOnce(8.0f, 8.0f, 0.1f, 0.4f);
  // The ragdoll path leaves the "die" parameter alone; SetRagdoll(false) is enough to hand the
  // limbs back to the animator.
  if (deathType == DeathType::Ragdoll) {
    SetRagdoll(die);
    return;
  }
  if (!animator) return;
  animator->SetBool("die", die);
  if (!die) animator->Play("Idle");
}

// Adds to the motion each limb already has: a limb moving at (1, 0, 0), given direction (0, 1, 0)
// and velocity 5, ends at (1, 5, 0). Call it after the ragdoll is switched on, while the limbs are
// dynamic.
void StickmanScript::AddRagdollVelocity(eng::Vector3 direction, float velocity) {
  for (eng::Rigidbody* rb : rigs) rb->SetVelocity(rb->velocity() + direction * velocity);
}

void StickmanScript::SetupStickman() {
  SetLocalStuff();
  SetMesh();
  SetController();
}

// The list order has to match the material indices of the mesh SetMesh chooses for the same shirt
// and hose flags. With only a shirt, index 0 is colorShirt and index 1 is colorHaut; since the
// skin clamps larger indices to the last entry, a piece with index 2 also gets colorHaut.
void StickmanScript::SetMaterials() {
  SetLocalStuff();
  if (!skinnedMesh) return;
  // The toon look where the renderer has it, the standard lit one otherwise.
  const eng::Shader* toon = eng::Shader::Find("Toon");
  const char* shader = toon && toon->kind == eng::ShaderKind::Toon ? "Toon" : "Standard";
  auto make = [&](eng::Color c) { return eng::MakeMaterial(shader, c); };
  std::vector<eng::MaterialPtr> materials;
  if (shirt && hose) materials = {make(colorShirt), make(colorHose), make(colorHaut)};
  else if (shirt) materials = {make(colorShirt), make(colorHaut)};
  else if (hose) materials = {make(colorHose), make(colorHaut)};
  else materials = {make(colorHaut)};
  skinnedMesh->SetSharedMaterials(std::move(materials));
}

// Compares the object itself, so children of an ignored object still count as ragdoll parts.
bool StickmanScript::Ignored(const eng::GameObject* go) const {
  for (const eng::Ref<eng::GameObject>& i : ignore)
    if (i.get() == go) return true;
  return false;
}

// Fill the ignore list first. ActivateRigidbody handles rigs after ignore, so an own body gathered
// here by mistake would end up switched with the limbs instead of opposite to them.
void StickmanScript::SetRigidbodys() {
  rigs.clear();
  for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true))
    if (!Ignored(rb->gameObject())) rigs.push_back(rb);
}

// Depends on the ignore list in the same way; until this has run, cols is empty and SetRagdoll
// switches no limb colliders.
void StickmanScript::SetCollider() {
  cols.clear();
  for (eng::Collider* c : gameObject()->GetComponentsInChildren<eng::Collider>(true))
    if (!Ignored(c->gameObject())) cols.push_back(c);
}
