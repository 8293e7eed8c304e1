// Stage points and their row.
#include "ui_kit/StageScript.h"

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "ui_kit/AnimationPopupList.h"

// Builds a row of points from the template of the current design edition and lights them from the
// first on. StageScript::Awake picks the template and resets the count, Initialize makes the
// copies and hands them to the AnimationPopupList, and ActivateNextStage lights the point at
// currentStage. Awake has to run before Initialize, which does nothing while no template is
// chosen. A point shapes its own corners and tilt when it wakes.
void StagePointScript::Awake() {
  auto collect = [this](eng::GameObject* go) {
    if (auto* c = go->GetComponent<eng::RoundedCorners>()) corners_.push_back(c);
  };
  collect(gameObject());
  for (eng::Transform* child : transform()->children()) collect(child->gameObject());
  switch (Config::DesignSettings::stagePointDesign) {
    case StagePointDesign::round:
      for (eng::RoundedCorners* c : corners_) c->radius = 1000.0f;
      transform()->SetLocalEulerAngles({0, 0, 0});
      break;
    case StagePointDesign::diagonal:
      for (eng::RoundedCorners* c : corners_) c->radius = 0.0f;
      transform()->SetLocalEulerAngles({33.75f, 11.25f, 0});
      break;
  }
}

void StagePointScript::ChangeStagePoint(bool turnOn) {
  // Switching off first makes the enabling take effect even on a point that is already showing; a
  // hidden point ends up shown.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  if (stageON) stageON->SetActive(turnOn);
  if (stageOFF) stageOFF->SetActive(!turnOn);
}

void StageScript::Awake() {
  scr = this;
  switch (Config::DesignSettings::version) {
    case Version::quillet: stagePoint = quilletStagePoint; break;
    case Version::maro: stagePoint = maroStagePoint; break;
    case Version::zephra: stagePoint = zephraStagePoint; break;
    case Version::vandor: stagePoint = vandorStagePoint; break;
  }
  parent = transform();
  currentStage = 0;
  stagePointScripts.clear();
}

void StageScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void StageScript::Initialize(int stages) {
  auto* list = gameObject()->GetComponent<AnimationPopupList>();
  if (!list || !stagePoint) return;
  list->parentList.childList.clear();
  for (int i = 0; i < stages; ++i) {
    eng::GameObject* copy = eng::Instantiate(*stagePoint, parent);
    // A copy without a child gives no point, so the row can be shorter than stages.
    if (copy->transform().childCount() == 0) continue;
    eng::GameObject* point = copy->transform().GetChild(0)->gameObject();
    list->parentList.childList.push_back({{point}});
    if (auto* script = point->GetComponent<StagePointScript>()) stagePointScripts.push_back(script);
    point->SetActive(false);
  }
  list->Init();
}

void StageScript::ActivateNextStage() {
  // With three scripts, the calls at currentStage 0, 1 and 2 light a point; the fourth finds 3 >=
  // 3 and changes nothing.
  if (currentStage >= static_cast<int>(stagePointScripts.size())) {
    eng::Log::Warning("Nächste Stage aktivieren nicht möglich ");
    return;
  }
  stagePointScripts[static_cast<std::size_t>(currentStage)]->ChangeStagePoint(true);
  ++currentStage;
}
