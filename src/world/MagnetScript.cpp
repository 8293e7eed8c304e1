// Magnet pickups turn half a turn a second; collecting hides them for the rest of the level.
#include "world/MagnetScript.h"

#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

// Start leaves the pickup active only if Settings::Magnet is on. Collect switches off components
// instead of the object itself, while MagnetFront bobs its own object between two heights.
void MagnetScript::Start() { gameObject()->SetActive(Settings::Magnet); }

void MagnetScript::Update() { transform()->Rotate(eng::Vector3{0, 180.0f * eng::Time::deltaTime, 0}); }

void MagnetScript::Collect() {
  if (auto* r = gameObject()->GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
  if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(false);
  // Child 1 is the second child, so at least two must exist before it is fetched.
  if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(false);
  if (psIdle) psIdle->Stop();
  if (psCollect) psCollect->Play();
}

void MagnetFront::Awake() {
  tr = transform();
  // The rest height is taken once, so enabling the object again in mid-bob does not shift it.
  v3Start = tr->localPosition();
}

void MagnetFront::Update() {
  const float step = 0.2f * eng::Time::deltaTime;
  const eng::Vector3 target = up ? v3Start + eng::Vector3{0, 0.125f, 0} : v3Start;
  eng::Vector3 p = eng::Vector3::MoveTowards(tr->localPosition(), target, step);
  tr->SetLocalPosition(p);
  // Turns round only on arrival, 0.125 / 0.2 = 0.625 s after leaving the other end.
  if (p == target) up = !up;
}
