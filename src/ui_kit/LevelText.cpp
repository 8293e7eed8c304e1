// The level caption and the outcome bar.
#include "ui_kit/LevelText.h"

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui_kit/SetColor.h"

void LevelText::Start() {
  text = gameObject()->GetComponent<eng::Text>();
  if (text) text->text = SA::GetLevelText();
}

std::string LevelBarDesign::LineFor(EndOutcome outcome) {
  using Panel = Config::GameSettings::EndPanel;
  switch (outcome) {
    case EndOutcome::Win: return Panel::levelName + " " + Panel::endBarTextWin;
    case EndOutcome::Lose: return Panel::levelName + " " + Panel::endBarTextLose;
    case EndOutcome::Bonus: return Panel::endBarTextBonus + " " + Panel::levelName + " " + Panel::endBarTextLose;
  }
  return {};
}

void LevelBarDesign::Start() {
  for (eng::GameObject* variant : {round, bar, without})
    if (variant) variant->SetActive(false);
  eng::GameObject* chosen = nullptr;
  switch (Config::DesignSettings::uiEndPanelDesign) {
    case UIEndPanelDesign::round: chosen = round; break;
    case UIEndPanelDesign::bar: chosen = bar; break;
    case UIEndPanelDesign::without: chosen = without; break;
  }
  if (chosen) chosen->SetActive(true);

  UIColors color;
  switch (endOutcome) {
    case EndOutcome::Win: color = Config::GameSettings::EndPanel::levelEndBarColorWin; break;
    case EndOutcome::Lose: color = Config::GameSettings::EndPanel::levelEndBarColorLose; break;
    case EndOutcome::Bonus: color = Config::GameSettings::EndPanel::levelEndBarColorBonus; break;
    default: return;
  }
  const std::string line = LineFor(endOutcome);
  for (eng::Text* t : endBarText)
    if (t) t->text = line;
  // The colour is applied at once, so the bar shows its outcome's colour from the start.
  for (SetColor* group : gameObject()->GetComponentsInChildren<SetColor>()) {
    group->color = color;
    group->SetColors();
  }
}
