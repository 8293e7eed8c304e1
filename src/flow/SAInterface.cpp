// The facade's interface helpers: colours and the stage points.
#include "flow/SA.h"
#include "ui_kit/StageScript.h"

eng::Color SA::GetColor(eng::Color color, float alpha) { return color.WithAlpha(alpha); }

eng::Color SA::GetColor(float h, float s, float v, float alpha) {
  // Alpha is in percent here, so 50 becomes 0.5, while the Color overload passes its alpha on
  // unscaled.
  return eng::Color::FromHSVDegrees(h, s, v).WithAlpha(alpha / 100.0f);
}

void SA::Stages(int stagesCount) {
  // With scr null, the request is dropped, not queued.
  if (StageScript::scr) StageScript::scr->Initialize(stagesCount);
}

void SA::ActivateNextStage() {
  if (StageScript::scr) StageScript::scr->ActivateNextStage();
}
