// The editions' looks: vandor bright and round, quillet soft and rounded, maro crisp and
// square on white, zephra bubbly on deep navy.
#include "ui_kit/EditionLooks.h"

#include "flow/Config.h"
#include "flow/EditionSets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/AnimationPopup.h"
#include "ui_kit/ImageFadeIn.h"
#include "ui_kit/UiBuild.h"

namespace content {
namespace {

EditionLook MakeVandor() {
  EditionLook l;
  l.shape = UIShapeDesign::round;
  l.colorDesign = UIColorDesign::inner;
  l.outline = UIDesignOutline::colored;
  l.font = UIFont::Valken;
  l.endPanel = UIEndPanelDesign::bar;
  l.card = Hsv(210, 12, 100);
  l.cardEdge = Hsv(215, 90, 75);
  l.cardRadius = 64;
  l.ink = Hsv(220, 85, 45);
  l.softInk = Hsv(215, 45, 65);
  l.dim = Hsv(225, 80, 20, 0.55f);
  l.gem = Hsv(150, 80, 90);
  return l;
}

EditionLook MakeQuillet() {
  EditionLook l;
  l.shape = UIShapeDesign::rounded;
  l.colorDesign = UIColorDesign::outer;
  l.outline = UIDesignOutline::white;
  l.font = UIFont::Tommy;
  l.endPanel = UIEndPanelDesign::round;
  l.card = Hsv(38, 10, 100);
  l.cardEdge = Hsv(280, 35, 80);
  l.cardRadius = 40;
  l.ink = Hsv(285, 55, 40);
  l.softInk = Hsv(285, 25, 60);
  l.dim = Hsv(290, 60, 25, 0.5f);
  l.gem = Hsv(320, 60, 100);
  return l;
}

EditionLook MakeMaro() {
  EditionLook l;
  l.shape = UIShapeDesign::edge;
  l.colorDesign = UIColorDesign::mono;
  l.outline = UIDesignOutline::colored;
  l.font = UIFont::Heavitas;
  l.endPanel = UIEndPanelDesign::bar;
  l.stagePoints = StagePointDesign::diagonal;
  l.card = Hsv(0, 0, 100);
  l.cardEdge = Hsv(223, 10, 87.5f);
  l.cardRadius = 18;
  l.ink = Hsv(215, 92.5f, 35);
  l.softInk = Hsv(220, 20, 55);
  l.dim = Hsv(220, 30, 15, 0.45f);
  l.gem = Hsv(235, 75, 95);
  return l;
}

EditionLook MakeZephra() {
  EditionLook l;
  l.shape = UIShapeDesign::rounded;
  l.colorDesign = UIColorDesign::inner;
  l.outline = UIDesignOutline::bluegrey;
  l.font = UIFont::Titan;
  l.endPanel = UIEndPanelDesign::without;
  l.card = Hsv(215, 92.5f, 35);
  l.cardEdge = Hsv(220, 25, 37.5f);
  l.cardRadius = 48;
  l.ink = Hsv(0, 0, 100);
  l.softInk = Hsv(210, 25, 85);
  l.dim = Hsv(230, 90, 10, 0.6f);
  l.gem = Hsv(50, 85, 100);
  return l;
}

}  // namespace

const EditionLook& LookOf(Version version) {
  static const EditionLook vandor = MakeVandor(), quillet = MakeQuillet(), maro = MakeMaro(), zephra = MakeZephra();
  return EditionSlot(version, vandor, quillet, maro, zephra);
}

std::optional<Version> EditionNamed(std::string_view name) {
  for (Version v : {Version::vandor, Version::quillet, Version::maro, Version::zephra})
    if (name == EditionName(v)) return v;
  return std::nullopt;
}

const char* EditionName(Version version) {
  switch (version) {
    case Version::quillet: return "quillet";
    case Version::maro: return "maro";
    case Version::zephra: return "zephra";
    case Version::vandor: break;
  }
  return "vandor";
}

void ApplyEdition(Version version) {
  const EditionLook& l = LookOf(version);
  Config::DesignSettings::version = version;
  Config::DesignSettings::uiShapeDesign = l.shape;
  Config::DesignSettings::uiColorDesign = l.colorDesign;
  Config::DesignSettings::uiOutline = l.outline;
  Config::DesignSettings::uiFont = l.font;
  Config::DesignSettings::uiEndPanelDesign = l.endPanel;
  Config::DesignSettings::stagePointDesign = l.stagePoints;
}

eng::Transform* Card(eng::GameObject* panel, const EditionLook& look, eng::Vector2 size, float y) {
  // The dimmed world fades in behind the card as it pops.
  eng::Image* guard = UiTapGuard(&panel->transform(), look.dim);
  guard->gameObject()->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  guard->gameObject()->AddComponent<eng::CanvasGroup>();
  guard->gameObject()->AddComponent<ImageFadeIn>();
  eng::GameObject* card = UiObject("Card", &panel->transform(), {0, y}, size);
  card->AddComponent<AnimationPopup>();
  UiImage("Edge", &card->transform(), {0, -8}, size, look.cardEdge, look.cardRadius);
  UiImage("Face", &card->transform(), {0, 4}, {size.x - 16, size.y - 16}, look.card, look.cardRadius - 6);
  return &card->transform();
}

}  // namespace content
