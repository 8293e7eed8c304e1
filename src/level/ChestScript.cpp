// Chest contents follow the gem-or-coin look; opening plays the lid and the burst.
#include "level/ChestScript.h"

#include "level/Settings.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void ChestScript::Start() {
  scr = this;
  if (gem) gem->SetActive(Settings::gem);
  if (coin) coin->SetActive(!Settings::gem);
}

void ChestScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void ChestScript::Open() {
  if (animator) animator->Play("Open");
  if (eng::ParticleSystem* ps = Settings::gem ? psGem : psCoin) ps->Play();
}
