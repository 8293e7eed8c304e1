// The four design editions as this game dresses them: each edition's design choices (corner
// shape, colour layout, outline, font, end panel layout) and the colours of its cards.
#pragma once

#include <optional>
#include <string_view>

#include "flow/UIEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

struct EditionLook {
  UIShapeDesign shape = UIShapeDesign::round;
  UIColorDesign colorDesign = UIColorDesign::inner;
  UIDesignOutline outline = UIDesignOutline::colored;
  UIFont font = UIFont::Valken;
  UIEndPanelDesign endPanel = UIEndPanelDesign::bar;
  StagePointDesign stagePoints = StagePointDesign::round;
  // The end panels' and settings screen's card.
  eng::Color card;
  eng::Color cardEdge;
  float cardRadius = 60.0f;
  // Titles and figures on the card.
  eng::Color ink;
  eng::Color softInk;
  // The dimmed world behind a panel.
  eng::Color dim;
  // The gem's colour on panels and the counter.
  eng::Color gem;
};

const EditionLook& LookOf(Version version);
// The edition named by text ("vandor", "quillet", "maro", "zephra"), if it is one.
std::optional<Version> EditionNamed(std::string_view name);
const char* EditionName(Version version);

// Makes the edition the one the interface is built in: its version and design choices go
// into the design settings. Call before the scene that shows it is built.
void ApplyEdition(Version version);

// The card every panel and dialog stands on: an edge, a face and the dimmed world behind,
// size canvas units large and y above the centre, popping in. Returns where the content goes.
eng::Transform* Card(eng::GameObject* panel, const EditionLook& look, eng::Vector2 size, float y);

}  // namespace content
