// Gem pickups turn half a turn a second; collecting one hides both looks and plays the bursts.
#include "world/GemScript.h"

#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Start shows one of two models according to Settings::gem, and Update keeps the whole pickup
// turning. Collect treats the gem and coin pairs alike, so it need not ask which one is showing;
// pieces that are not set are skipped.
void HideLook(eng::GameObject* look) {
  if (!look) return;
  if (auto* r = look->GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
  if (auto* c = look->GetComponent<eng::Collider>()) c->SetEnabled(false);
}

void Burst(eng::ParticleSystem* idle, eng::ParticleSystem* collect) {
  if (idle) idle->gameObject()->SetActive(false);
  if (collect) collect->Play();
}

}  // namespace

void GemScript::Start() {
  tr = transform();
  if (gem) gem->SetActive(Settings::gem);
  if (coin) coin->SetActive(!Settings::gem);
}

// Scaling by deltaTime keeps the speed independent of frame rate: a frame of 1/60 s turns it 3
// degrees.
void GemScript::Update() { tr->Rotate(eng::Vector3{0, 180.0f * eng::Time::deltaTime, 0}); }

void GemScript::Collect() {
  Burst(psIdleCoin, psCollectCoin);
  Burst(psIdleGem, psCollectGem);
  HideLook(coin);
  HideLook(gem);
}

void ChangeGem::Switch() {
  if (gem) gem->SetActive(Settings::gem);
  if (coin) coin->SetActive(!Settings::gem);
}
