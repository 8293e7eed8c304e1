// The level caption and the outcome bar.
#include "ui_kit/LevelText.h"

#include "flow/Config.h"
#include "flow/EditionSets.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/SetColor.h"

namespace {

// Deactivates every variant, then activates the chosen one (if any).
void ShowOnly(std::initializer_list<eng::GameObject*> variants, eng::GameObject* chosen) {
  // Hiding comes first because the chosen object is normally one of the variants and must end up
  // active. Null entries are skipped.
  for (eng::GameObject* v : variants)
    if (v) v->SetActive(false);
  if (chosen) chosen->SetActive(true);
}

}  // namespace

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

// Switches the bar variant by the design, then words and colours the bar by its outcome. The two
// choices are independent of each other.
void LevelBarDesign::Start() {
  eng::GameObject* chosen = nullptr;
  switch (Config::DesignSettings::uiEndPanelDesign) {
    case UIEndPanelDesign::round: chosen = round; break;
    case UIEndPanelDesign::bar: chosen = bar; break;
    case UIEndPanelDesign::without: chosen = without; break;
  }
  ShowOnly({round, bar, without}, chosen);

  UIColors color;
  switch (endOutcome) {
    case EndOutcome::Win: color = Config::GameSettings::EndPanel::levelEndBarColorWin; break;
    case EndOutcome::Lose: color = Config::GameSettings::EndPanel::levelEndBarColorLose; break;
    case EndOutcome::Bonus: color = Config::GameSettings::EndPanel::levelEndBarColorBonus; break;
    // Leaves before color is read without a value. The variant is already switched by now, but
    // texts and colours stay as they were.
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

// A bar 80 units high gets 40 for round, 20 for rounded and 10 for edge.
float BarDesign::RadiusFor(UIShapeDesign shape, float height) {
  switch (shape) {
    case UIShapeDesign::round: return height * 0.5f;
    case UIShapeDesign::rounded: return height * 0.25f;
    case UIShapeDesign::edge: return height * 0.125f;
  }
  return -1.0f;
}

void BarDesign::Start() {
  auto* rt = gameObject()->GetComponent<eng::RectTransform>();
  auto* corners = gameObject()->GetComponent<eng::RoundedCorners>();
  if (!rt || !corners) return;
  const float r = RadiusFor(Config::DesignSettings::uiShapeDesign, rt->size().y);
  // A negative radius marks an unknown shape, so the corners keep the radius they had.
  if (r >= 0.0f) corners->radius = r;
}


void LevelBarScript::Start() {
  eng::GameObject* chosen = nullptr;
  switch (Config::DesignSettings::uiColorDesign) {
    case UIColorDesign::mono: chosen = mono; break;
    case UIColorDesign::inner: chosen = inner; break;
    case UIColorDesign::outer: chosen = outer; break;
  }
  // A layout outside the three leaves chosen null, which hides all the variants.
  ShowOnly({mono, inner, outer}, chosen);
}

void StandardAssets::LevelScript::OnEnable() {
  const Version version = Config::DesignSettings::version;
  // An unknown edition is turned away before a slot is looked up, so nothing is built for it and
  // every caption is hidden.
  if (!IsKnownEdition(version)) {
    ShowOnly({quillet, maro, vandor, zephra}, nullptr);
    return;
  }
  // chosen refers to the edition's own member, so a caption built below is stored there and reused
  // at the next enabling. The slots all have the same type, so passing them in a wrong order would
  // still compile.
  eng::GameObject*& chosen = EditionSlot(version, vandor, quillet, maro, zephra);
  if (!chosen && build) chosen = build(version);
  // The list is read after the build, so it already holds a new caption. If build gave null,
  // nothing is shown and the next enabling tries again.
  ShowOnly({quillet, maro, vandor, zephra}, chosen);
}
