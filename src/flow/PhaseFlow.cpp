// The object every game scene carries for its phases.
#include "flow/PhaseFlow.h"

#include "flow/BackKey.h"
#include "flow/GameSceneInit.h"
#include "flow/GameScript.h"
#include "flow/OnClick.h"
#include "flow/StaticObjects.h"
#include "platform/core/GameObject.h"
#include "ui_kit/CanvasChecker.h"

GameScript* BuildPhaseFlow() {
  eng::GameObject* flow = eng::GameObject::Create("GameScript");
  auto* gameScript = flow->AddComponent<GameScript>();
  flow->AddComponent<StaticObjects>();
  flow->AddComponent<GameSceneInit>();
  flow->AddComponent<OnClick>();
  flow->AddComponent<BackKey>();
  flow->AddComponent<CanvasChecker>();
  return gameScript;
}
