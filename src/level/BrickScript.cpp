// The carried brick: pop-in on unscaled time, the knock-off rule and the physical drop.
#include "level/BrickScript.h"

#include "flow/SA.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerScript.h"
#include "world/GemScript.h"
#include "world/SoundScript.h"

using eng::Vector3;

void BrickScript::Awake() {
  tr = transform();
  collider_ = gameObject()->GetComponent<eng::Collider>();
  rb_ = gameObject()->GetComponent<eng::Rigidbody>();
}

void BrickScript::Start() {
  if (v3Start.ExactlyEquals(Vector3::zero())) v3Start = tr->localScale();
  Pop();
}

// The very first enabling comes before the rest scale is known; Start pops that one.
void BrickScript::OnEnable() {
  if (v3Start.ExactlyEquals(Vector3::zero())) return;
  Pop();
}

// Between pops the brick has nothing to do in a frame, so it asks for no Update: a stack of
// hundreds at rest costs the frame nothing per brick.
void BrickScript::Pop() {
  scale = true;
  SetUpdating(true);
  tr->SetLocalScale(Vector3::zero());
}

// Unscaled time: the pop also plays while the game is paused behind the revive countdown.
void BrickScript::Update() {
  if (!scale) return;
  const float step = eng::Time::unscaledDeltaTime * 6.0f;
  const Vector3 target = bl ? v3Start : v3Start * 1.25f;
  Vector3 s = Vector3::Lerp(tr->localScale(), target, step);
  s = Vector3::MoveTowards(s, target, step);
  tr->SetLocalScale(s);
  if (!(s == target)) return;
  if (!bl) {
    bl = true;
  } else {
    bl = false;
    scale = false;
    SetUpdating(false);
  }
}

// The stack is laid out again for every brick spent or gained, so the brick's parts are
// looked up once, when it wakes (a brick not yet woken still has its parts as built).
void BrickScript::Stack() {
  if (!tr) return;
  if (collider_) collider_->isTrigger = true;
  if (rb_) {
    rb_->isKinematic = true;
    rb_->useGravity = false;
  }
  canCollide = true;
}

void BrickScript::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  const std::string& tag = other->gameObject()->tag;
  PlayerScript* player = PlayerScript::scr;
  if (canCollide && SA::Hide::isGame && (tag == "obstacle" || tag == "ground") && player && player->canDie) KnockOff();
  if (tag == "Gem") CollectGem(other);
}

// From this brick up to the first hidden one: each step hides one brick and takes one off
// the count, and the re-stack that follows shows the bricks below the new count again. So
// about half the bricks above the hit go, and the brick hit stays unless it was the top.
void BrickScript::KnockOff() {
  GameManager* gm = GameManager::scr;
  if (!gm) return;
  for (int j = index; j < static_cast<int>(gm->bricks.size()); ++j) {
    eng::GameObject* brick = gm->bricks[static_cast<std::size_t>(j)];
    if (!brick->activeInHierarchy()) break;
    brick->SetActive(false);
    gm->RefreshBricks(-1);
  }
}

void BrickScript::CollectGem(eng::Collider* gem) {
  SoundScript::PlaySound(SoundScript::SoundType::Gem);
  SA::PlayHaptic(eng::HapticPattern::MediumImpact);
  eng::Transform* parent = gem->transform()->parent();
  if (auto* script = parent ? parent->gameObject()->GetComponent<GemScript>() : nullptr) script->Collect();
  ++GameManager::collectedGems;
}

void BrickScript::Rest() {
  if (!tr) return;  // never woken: as built
  Stack();
  scale = false;
  SetUpdating(false);
  bl = false;
  if (rb_) {
    rb_->constraints = eng::RigidbodyConstraints::None;
    rb_->SetVelocity(Vector3::zero());
    rb_->SetAngularVelocity(Vector3::zero());
  }
  if (!v3Start.ExactlyEquals(Vector3::zero())) tr->SetLocalScale(v3Start);
}

void BrickScript::DeactivateMe() {
  tr->SetParent(nullptr, true);
  if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->isTrigger = false;
  if (auto* rb = gameObject()->GetComponent<eng::Rigidbody>()) {
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->constraints = eng::RigidbodyConstraints::None;
    Vector3 right = Vector3::right(), forward = Vector3::forward();
    if (PlayerScript* player = PlayerScript::scr) {
      right = player->transform()->right();
      forward = player->transform()->forward();
    }
    rb->SetVelocity(right * eng::Random::Range(-2.0f, 2.0f) + forward * eng::Random::Range(-4.0f, 4.0f) +
                    Vector3::up() * eng::Random::Range(0.0f, 7.0f));
    rb->AddTorque(eng::Random::insideUnitSphere() * 180.0f);
  }
  canCollide = false;
}
