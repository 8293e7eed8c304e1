// What the figure touches: ground, obstacles and end blocks by collision; pickups, kill volumes,
// trampolines and the end area by trigger. And the power those can start: magnet and fever.
//
// Every object the figure can touch carries a tag; these are compared exactly:
//   "ground"        walkable ground: landing, running, leaving it
//   "groundUnder"   level objects the figure ignores
//   "obstacle"      solid: death in the game phase; as a trigger (a kill volume): death always
//   "end", "EndTop" the multiplier blocks (and the top one, with the chest): the level is won
//   "collectBrick"  a brick pickup          "Gem"     a gem's collider (its parent: GemScript)
//   "magnet"        a magnet pickup         "Ring"    a ring, only hidden
//   "Trampolin"     a trampoline's trigger  "endCamera" the end area is near
#include <algorithm>

#include "flow/SA.h"
#include "level/ChestScript.h"
#include "level/EndBlock.h"
#include "level/GameManager.h"
#include "level/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/PlayerScript.h"
#include "world/FeedbackScript.h"
#include "world/GemScript.h"
#include "world/MagnetScript.h"
#include "world/Plus1.h"
#include "world/RingScript.h"
#include "world/ScoreScript.h"
#include "world/SoundScript.h"
#include "world/Trampolin.h"

using eng::GameObject;
using eng::Time;
using eng::Vector3;

namespace {

bool Contains(const std::vector<eng::Ref<GameObject>>& list, const GameObject* go) {
  return std::any_of(list.begin(), list.end(), [go](const eng::Ref<GameObject>& r) { return r.get() == go; });
}

}  // namespace

// ---- collisions ------------------------------------------------------------------------------

void PlayerScript::OnCollisionEnter(const eng::Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  const std::string& tag = other->tag;
  if (tag == "ground") ++groundContacts_;
  if (!SA::Hide::isGame) return;
  if (tag == "ground") Land();
  else if (tag == "groundUnder") return;
  else if (tag == "obstacle") Die();
  else if (tag == "end") EndLanding(other, false);
  else if (tag == "EndTop") EndLanding(other, true);
}

void PlayerScript::OnCollisionStay(const eng::Collision& collision) {
  if (!collision.gameObject || !SA::Hide::isGame || collision.gameObject->tag != "ground") return;
  grounded = true;
  if (!respawn && stickmanScript) stickmanScript->PlayRun();
}

// Leaving the ground counts in every phase, once the figure touches no ground at all.
void PlayerScript::OnCollisionExit(const eng::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != "ground") return;
  if (groundContacts_ > 0) --groundContacts_;
  groundLeft_ = true;
}

// Runs before each physics step and each frame's update: after the last step's contacts.
void PlayerScript::SettleGround() {
  if (!groundLeft_) return;
  groundLeft_ = false;
  if (groundContacts_ > 0) return;
  grounded = false;
  if (stickmanScript) stickmanScript->PlayFall();
}

void PlayerScript::Land() {
  if (!grounded) {
    if (!respawn && Settings::landAnimation && stickmanScript && stickmanScript->animator)
      stickmanScript->animator->SetTrigger("ground");
    SA::PlayHaptic(eng::HapticPattern::MediumImpact);
    if (psLand) psLand->Play();
    // The charge is lost on landing; the bar stays up while magnet power runs.
    fakeFill = 0.0f;
    stairIndx = 0;
    if (!magnetPower) FadeFeverTo(false);
    SoundScript::PlaySound(SoundScript::SoundType::Land);
  }
  grounded = true;
}

// The figure stands on the block it reached, turns to face back along the path and
// celebrates; the block's multiplier decides the level's gems.
void PlayerScript::EndLanding(GameObject* touched, bool top) {
  // On top of the block it touched, whether it dropped onto it or ran into its side.
  Vector3 at = touched->transform().position() + Vector3{0, 1, 0};
  if (auto* c = touched->GetComponent<eng::Collider>()) at.y = c->bounds().max().y;
  tr->SetPosition(at);
  endRot = tr->rotation() * eng::Quaternion::Euler(0, 180, 0);
  if (psEnd) {
    if (eng::Transform* holder = psEnd->transform()->parent()) holder->SetPosition(tr->position());
    psEnd->Play();
  }
  eng::Transform* block = touched->transform().parent();
  if (EndBlock* sc = block ? block->gameObject()->GetComponent<EndBlock>() : nullptr) OnEnd(sc);
  if (top && ChestScript::scr) ChestScript::scr->Open();
}

// ---- triggers --------------------------------------------------------------------------------

void PlayerScript::OnTriggerEnter(eng::Collider* collider) {
  if (!collider) return;
  GameObject* other = collider->gameObject();
  const std::string& tag = other->tag;
  if (tag == "collectBrick") {
    Collect(other);
  } else if (tag == "endCamera") {
    onEndStair = true;
  } else if (tag == "obstacle") {
    outOfMap = true;
    Die();
  } else if (tag == "Trampolin") {
    Jump();
    Bounce(other);
  } else if (tag == "Gem") {
    CollectGem(other);
  } else if (tag == "magnet") {
    MagnetPickup(other);
  } else if (tag == "Ring") {
    collectRing(other);
  }
}

void PlayerScript::OnMagnetTouch(eng::Collider* collider) {
  if (!collider) return;
  GameObject* other = collider->gameObject();
  if (other->tag == "collectBrick") Collect(other);
  else if (other->tag == "Gem") CollectGem(other);
}

void PlayerScript::Collect(GameObject* brick) {
  if (magnetPower && !Contains(collectedBricks, brick)) {
    collectedBricks.emplace_back(brick);  // the pull brings it to the figure
    return;
  }
  const bool pulled = magnetPower;
  brick->SetActive(false);
  if (GameManager* gm = Level()) gm->RefreshBricks(1);
  if (ScoreScript::scr) ScoreScript::scr->AddScore(Settings::scoreAdd);
  SoundScript::PlaySound(SoundScript::SoundType::Collect);
  if (Plus1::scr) Plus1::scr->Activate();
  SA::PlayHaptic(pulled ? eng::HapticPattern::RigidImpact : eng::HapticPattern::MediumImpact);
}

void PlayerScript::CollectGem(GameObject* other) {
  if (magnetPower && !Contains(collectedGems, other)) {
    collectedGems.emplace_back(other);
    return;
  }
  SoundScript::PlaySound(SoundScript::SoundType::Gem);
  SA::PlayHaptic(eng::HapticPattern::MediumImpact);
  eng::Transform* parent = other->transform().parent();
  if (GemScript* gem = parent ? parent->gameObject()->GetComponent<GemScript>() : nullptr) gem->Collect();
  ++GameManager::collectedGems;
}

void PlayerScript::collectRing(GameObject* other) {
  if (auto* ring = other->GetComponent<RingScript>()) ring->CollectRing();
}

// A launch does not release a staircase being built.
void PlayerScript::Jump() {
  if (rb) {
    rb->SetVelocity({0, 17.5f, 0});
    rb->useGravity = true;
  }
  if (stickmanScript) stickmanScript->PlayFall();
  SA::PlayHaptic(eng::HapticPattern::MediumImpact);
}

void PlayerScript::Bounce(GameObject* trampoline) {
  if (auto* pad = trampoline->GetComponentInParent<Trampolin>(); pad && pad->anim) pad->anim->SetTrigger("bounce");
  SoundScript::PlaySound(SoundScript::SoundType::Trampolin);
}

// ---- magnet and fever power --------------------------------------------------------------------

// A pickup during power restarts the full duration; unlike fever from building it keeps the
// charge and leaves the bar's fill direction alone.
void PlayerScript::MagnetPickup(GameObject* magnet) {
  magnetPower = true;
  SA::PlayHaptic(eng::HapticPattern::HeavyImpact);
  if (animFever) animFever->SetBool("Fever", true);
  FeverFeedbackScript::Play();
  if (MagnetCollider) MagnetCollider->SetEnabled(true);
  FadeFeverTo(true);
  ShowMagnetEffect(true);
  if (magnetPs) magnetPs->Play();
  magnetNow = 0.0f;
  if (auto* m = magnet->GetComponent<MagnetScript>()) m->Collect();
}

// Fires when the charge is full: 50 steps built.
void PlayerScript::feverMode() {
  if (magnetPower || stairIndx < maxIndex) return;
  fakeFill = 0.0f;
  stairIndx = 0;
  magnetPower = true;
  SA::PlayHaptic(eng::HapticPattern::HeavyImpact);
  if (animFever) animFever->SetBool("Fever", true);
  FeverFeedbackScript::Play();
  ShowMagnetEffect(true);
  if (MagnetCollider) MagnetCollider->SetEnabled(true);
  if (feverUI) feverUI->fillClockwise = false;
  if (magnetPs) magnetPs->Play();
  if (psFever) psFever->Play();
}

// The bar runs down over the power's duration.
void PlayerScript::SetMagnetTime() {
  if (!magnetPower) return;
  magnetNow += Time::deltaTime;
  fill = 1.0f - magnetNow / MagnetDuration;
  if (feverUI) feverUI->fillAmount = eng::Mathf::Clamp01(fill);
  if (magnetNow < MagnetDuration) return;
  magnetNow = 0.0f;
  if (magnetPs) magnetPs->Stop();
  magnetPower = false;
  if (animFever) animFever->SetBool("Fever", false);
  ShowMagnetEffect(false);
  if (MagnetCollider) MagnetCollider->SetEnabled(false);
  fill = 0.0f;
  if (feverUI) {
    feverUI->fillAmount = 0.0f;
    feverUI->fillClockwise = true;
  }
}

void PlayerScript::ShowMagnetEffect(bool on) {
  if (!magnetPs) return;
  eng::GameObject* effect = magnetPs->gameObject();
  if (!on && !effect->activeSelf()) return;  // already put away (the end-of-path check repeats this every frame)
  effect->SetActive(on);
  if (!on) magnetPs->Stop();
}

void PlayerScript::FadeFeverTo(bool in) {
  fade = true;
  fadeIn = in;
}

void PlayerScript::FadeFever() {
  if (!fade) return;
  if (!cgFever) {
    fade = false;
    return;
  }
  const float target = fadeIn ? 1.0f : 0.0f;
  cgFever->alpha = eng::Mathf::MoveTowards(cgFever->alpha, target, 8.0f * Time::deltaTime);
  if (cgFever->alpha == target) fade = false;
}

// The pulls run in list order; a brick or gem that arrives is dropped from the list and the
// one after it waits for the next step.
void PlayerScript::bricksCollect() {
  const Vector3 target = tr->position() + Vector3{0, 1, 0};
  const float k = 6.0f * Time::deltaTime;
  for (std::size_t i = 0; i < collectedBricks.size(); ++i) {
    GameObject* brick = collectedBricks[i].get();
    if (!brick) continue;
    eng::Transform& b = brick->transform();
    Vector3 p = Vector3::Lerp(b.position(), target, k);
    p = Vector3::MoveTowards(p, target, k);
    b.SetPosition(p);
    if (Vector3::Distance(p, target) < 0.1f) {
      brick->SetActive(false);
      collectedBricks.erase(collectedBricks.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void PlayerScript::gemCollect() {
  const Vector3 target = tr->position() + Vector3{0, 1, 0};
  const float k = 9.0f * Time::deltaTime;
  for (std::size_t i = 0; i < collectedGems.size(); ++i) {
    GameObject* gem = collectedGems[i].get();
    if (!gem) continue;
    eng::Transform* parent = gem->transform().parent();
    eng::Transform& holder = parent ? *parent : gem->transform();
    const Vector3 p = Vector3::Lerp(holder.position(), target, k);
    holder.SetPosition(p);
    gem->transform().SetPosition(Vector3::MoveTowards(p, target, k));
    if (Vector3::Distance(p, target) < 0.3f)
      collectedGems.erase(collectedGems.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
