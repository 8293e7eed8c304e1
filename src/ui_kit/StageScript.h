// The row of stage points: points made from the edition's template, popping in one by one,
// lit one after another as the player passes stages.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

namespace eng {
class GameObject;
class RoundedCorners;
class Transform;
}  // namespace eng

// One point: a lit and an unlit look, shaped round or as a tilted square by the design.
class StagePointScript : public eng::Behaviour {
 public:
  eng::GameObject* stageON = nullptr;
  eng::GameObject* stageOFF = nullptr;

  void Awake() override;
  // Shows the lit or the unlit look, restarting the point's own enable animations.
  void ChangeStagePoint(bool turnOn);

 private:
  std::vector<eng::RoundedCorners*> corners_;
};

class StageScript : public eng::Behaviour {
 public:
  static inline StageScript* scr = nullptr;

  // Point templates: child 0 of each copy is the point and carries a StagePointScript.
  const eng::Template* stagePoint = nullptr;
  const eng::Template* vandorStagePoint = nullptr;
  const eng::Template* quilletStagePoint = nullptr;
  const eng::Template* maroStagePoint = nullptr;
  const eng::Template* zephraStagePoint = nullptr;
  eng::Transform* parent = nullptr;
  std::vector<StagePointScript*> stagePointScripts;
  // Points lit so far.
  int currentStage = 0;

  void Awake() override;
  void OnDestroy() override;
  // Appends stages new points, unlit, and pops them in through the row's AnimationPopupList.
  void Initialize(int stages);
  // Lights the next point; with none left it only logs a warning.
  void ActivateNextStage();
};
