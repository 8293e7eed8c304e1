// The background load of the game scene and the edition's loading screen.
#include "flow/LoadScript.h"

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void LoadScript::Awake() {
  scr = this;
  SetVersion();
}

void LoadScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void LoadScript::SetVersion() {
  eng::GameObject* shown = nullptr;
  switch (Config::DesignSettings::version) {
    case Version::vandor: shown = vandor; break;
    case Version::quillet: shown = quillet; break;
    case Version::maro: shown = maro; break;
    case Version::zephra: shown = zephra; break;
    default: return;  // not one of the four: the screen stays as built
  }
  for (eng::GameObject* edition : {quillet, maro, vandor, zephra})
    if (edition) edition->SetActive(edition == shown);
}

void LoadScript::StartLoad() {
  startLoad = true;
  asyncLoad = eng::SceneManager::LoadSceneAsync(kGameScene);
  asyncLoad->allowSceneActivation = false;
}

void LoadScript::Update() {
  if (!startLoad || !asyncLoad) return;
  // The engine's progress stops at 0.9 while activation is held back: that is a full bar.
  loadProgress = asyncLoad->progress / 0.9f;
  // At or past 0.9: the load is as far as it goes without activation.
  if (asyncLoad->progress >= 0.9f && maxOperation <= 0) {
    Load();
    SetEnabled(false);
  }
}

void LoadScript::Load() {
  eng::Ref<LoadScript> self(this);
  SA::LoadScene(-1, [self, op = asyncLoad] {
    if (op) op->allowSceneActivation = true;
    if (self) self->startLoad = false;
  });
}
