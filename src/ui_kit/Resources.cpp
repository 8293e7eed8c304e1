// The design tables: colours per edition and outline, corner radii per shape, fonts by name.
#include "ui_kit/Resources.h"

#include <vector>

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Shadow.h"

namespace {

// One cell of a colour table in hue degrees, saturation and value percent.
struct Hsv {
  float h, s, v;
};
using Row = std::array<Hsv, 6>;
using Table = std::array<Row, 9>;  // by UIColors

// The cells of a row stand in the index order of ColorSet, since GetColors copies cell i to colour
// i. This row is used for the first and last rows of kVandor and the last of kQuillet, so an edit
// here changes all three.
constexpr Row kBlueVandor{{{218, 100, 100}, {210, 100, 100}, {202, 100, 100}, {210, 100, 100}, {190, 25, 100}, {170, 100, 100}}};
constexpr Row kOrange{{{10, 100, 100}, {20, 100, 100}, {25, 100, 100}, {20, 100, 100}, {35, 100, 100}, {35, 100, 100}}};
// Every cell is defined, so a colour never depends on the colour asked for before it. Pink is
// black throughout in every edition; its glow is black too, so it does not pulse.
constexpr Hsv kBlack{0, 0, 0};
constexpr Row kPink{{kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}};

// Rows are picked by the numeric value of UIColors, so the enumeration and the rows must keep the
// same order. Zephra uses this table too, for every colour but dark.
constexpr Table kVandor{{
    kBlueVandor,
    {{{22, 100, 100}, {30, 100, 100}, {38, 100, 100}, {30, 100, 100}, {46, 25, 100}, {54, 100, 100}}},
    {{{150, 100, 62.5f}, {135, 100, 75}, {100, 100, 100}, {135, 100, 75}, {80, 100, 100}, {70, 100, 100}}},
    {{{340, 100, 75}, {345, 100, 87.5f}, {0, 75, 100}, {345, 100, 87.5f}, {345, 100, 100}, {10, 100, 100}}},
    {{{280, 100, 100}, {290, 100, 100}, {300, 100, 100}, {290, 100, 100}, {345, 100, 100}, {345, 100, 100}}},
    kOrange,
    kPink,
    {{{0, 0, 50}, {0, 0, 62.5f}, {0, 0, 75}, {0, 0, 62.5f}, {0, 0, 100}, {0, 0, 100}}},
    kBlueVandor,
}};

constexpr Row kBlueQuillet{{{218, 100, 100}, {207, 87, 75}, {203, 80, 95}, {210, 100, 100}, {190, 25, 100}, {170, 100, 100}}};
// Differs from kVandor in the second and third cells of its own rows; the row after kPink has its
// own first cell as well.
constexpr Table kQuillet{{
    kBlueQuillet,
    {{{22, 100, 100}, {30, 87, 75}, {35, 80, 100}, {30, 100, 100}, {46, 25, 100}, {54, 100, 100}}},
    {{{150, 100, 62.5f}, {153, 100, 72}, {130, 80, 95}, {135, 100, 75}, {80, 100, 100}, {70, 100, 100}}},
    {{{340, 100, 75}, {350, 87, 75}, {5, 75, 95}, {345, 100, 87.5f}, {345, 100, 100}, {10, 100, 100}}},
    {{{280, 100, 100}, {285, 87, 75}, {295, 80, 95}, {290, 100, 100}, {345, 100, 100}, {345, 100, 100}}},
    kOrange,
    kPink,
    {{{220, 25, 50}, {219, 25, 50}, {219, 12, 75}, {0, 0, 62.5f}, {0, 0, 100}, {0, 0, 100}}},
    kBlueVandor,
}};

// Light grey plate and white back for every colour: the face alone carries it.
constexpr Hsv kMaroPlate{223, 10, 87.5f}, kMaroBack{240, 0, 100};
// From the fourth cell on, the rows repeat kVandor's values, except the last row, whose third to
// sixth cells equal those of kZephraDark.
constexpr Table kMaro{{
    {{kMaroPlate, kMaroBack, {235, 75, 95}, {210, 100, 100}, {190, 25, 100}, {170, 100, 100}}},
    {{kMaroPlate, kMaroBack, {15, 75, 95}, {30, 100, 100}, {46, 25, 100}, {54, 100, 100}}},
    {{kMaroPlate, kMaroBack, {150, 100, 82.5f}, {135, 100, 75}, {80, 100, 100}, {70, 100, 100}}},
    {{kMaroPlate, kMaroBack, {355, 75, 95}, {345, 100, 87.5f}, {345, 100, 100}, {10, 100, 100}}},
    {{kMaroPlate, kMaroBack, {300, 100, 100}, {290, 100, 100}, {345, 100, 100}, {345, 100, 100}}},
    {{kMaroPlate, kMaroBack, {25, 100, 100}, {20, 100, 100}, {35, 100, 100}, {35, 100, 100}}},
    {{kMaroPlate, kMaroBack, kBlack, kBlack, kBlack, kBlack}},
    {{kMaroPlate, kMaroBack, {0, 0, 75}, {0, 0, 62.5f}, {0, 0, 100}, {0, 0, 100}}},
    {{kMaroPlate, kMaroBack, {215, 92.5f, 35}, {0, 0, 62.5f}, {0, 0, 100}, {0, 0, 100}}},
}};

// Zephra's dark: a navy face on a deeper navy back, on the blue-grey plate of its outline.
constexpr Row kZephraDark{{{220, 25, 37.5f}, {215, 92.5f, 25}, {215, 92.5f, 35}, {0, 0, 62.5f}, {0, 0, 100}, {0, 0, 100}}};

// The colour indexes the table without a bounds check, so callers must reject values outside the
// enumeration first, as GetColors does. An unlisted version gets vandor's row. The reference
// points into constant tables and stays valid.
const Row& RowFor(Version version, UIColors color) {
  const auto i = static_cast<std::size_t>(color);
  switch (version) {
    case Version::quillet: return kQuillet[i];
    case Version::maro: return kMaro[i];
    case Version::zephra: return color == UIColors::dark ? kZephraDark : kVandor[i];
    case Version::vandor: break;
  }
  return kVandor[i];
}

eng::Color Degrees(float h, float s, float v) { return eng::Color::FromHSVDegrees(h, s, v); }

// Replaces the plate colour by the design's outline. With colored, or a value not listed, the
// plate keeps the colour from the table.
void ApplyOutline(eng::Color& plate) {
  switch (Config::DesignSettings::uiOutline) {
    case UIDesignOutline::white: plate = eng::Color::white(); break;
    case UIDesignOutline::colored: break;
    case UIDesignOutline::black: plate = eng::Color::black(); break;
    case UIDesignOutline::green: plate = Degrees(150, 100, 75); break;
    case UIDesignOutline::red: plate = Degrees(350, 100, 87.5f); break;
    case UIDesignOutline::blue: plate = Degrees(218, 100, 100); break;
    case UIDesignOutline::gold: plate = Degrees(35, 100, 100); break;
    case UIDesignOutline::custom: plate = Config::DesignSettings::customUIOutlineColor; break;
    case UIDesignOutline::bluegrey: plate = Degrees(220, 25, 37.5f); break;
  }
}

}  // namespace

// Refills the colors member and returns a reference to it, so a later call changes what an earlier
// caller still holds; copy the set to keep it. The edition and outline are read on each call, so a
// design change shows at the next one. The unsigned casts turn a negative value into a huge one,
// letting one comparison catch both ends.
const Resources::ColorSet& Resources::GetColors(UIColors color) {
  // A colour name from outside the enumeration (a bad scene value) leaves the set as it was.
  if (static_cast<unsigned>(color) > static_cast<unsigned>(UIColors::dark)) return colors;
  const Row& row = RowFor(Config::DesignSettings::version, color);
  for (std::size_t i = 0; i < row.size(); ++i) colors[i] = Degrees(row[i].h, row[i].s, row[i].v);
  // Must follow the loop, which has just written the table's own plate colour and would otherwise
  // overwrite the outline.
  ApplyOutline(colors[background]);
  return colors;
}

// Types other than Button get five zeros.
DataBlock Resources::GetShape(UIType uiType) const {
  return uiType == UIType::Button ? GetShapeForButton() : DataBlock{};
}

DataBlock Resources::GetShapeForButton() {
  const bool inner = Config::DesignSettings::uiColorDesign == UIColorDesign::inner;
  // Relies on the three colour layouts having the values 0 to 2. Any other value gives all zeros,
  // whatever the shape.
  const bool known = static_cast<unsigned>(Config::DesignSettings::uiColorDesign) <= 2u;
  if (!known) return {};
  switch (Config::DesignSettings::uiShapeDesign) {
    case UIShapeDesign::round: return {100, 100, 100, 100, 0};
    // In the inner layout b is smaller than a, here 32.5 against 37.5; the other layouts keep the
    // two equal. For round the layout makes no difference.
    case UIShapeDesign::rounded: return inner ? DataBlock{37.5f, 32.5f, 32.5f, 27.5f, 0} : DataBlock{37.5f, 37.5f, 30, 25, 0};
    case UIShapeDesign::edge: return inner ? DataBlock{20, 15, 15, 10, 0} : DataBlock{20, 20, 15, 12.5f, 0};
  }
  return {};
}

eng::FontPtr Resources::FontFor(UIFont font) {
  switch (font) {
    case UIFont::Valken: return eng::Font::Get(eng::FontFace::CondensedDisplay);
    case UIFont::Tommy: return eng::Font::Get(eng::FontFace::Rounded);
    case UIFont::Titan: return eng::Font::Get(eng::FontFace::BubblyDisplay);
    case UIFont::Sans: return eng::Font::Get(eng::FontFace::Sans);
    // Heavitas shares the last return with unknown values, which makes its face the fallback.
    case UIFont::Heavitas: break;
  }
  return eng::Font::Get(eng::FontFace::HeavyGeometric);
}

// Returns null while no Resources is registered. The slot numbers agree with what Awake fills in
// only as long as UIFont runs Heavitas, Valken, Tommy, Titan, Sans from 0.
eng::FontPtr Resources::GetFont() {
  if (!scr) return nullptr;
  std::size_t i = 0;
  switch (Config::DesignSettings::uiFont) {
    case UIFont::Valken: i = 1; break;
    case UIFont::Tommy: i = 2; break;
    case UIFont::Titan: i = 3; break;
    case UIFont::Sans: i = 4; break;
    case UIFont::Heavitas: break;
  }
  return scr->fonts[i];
}

void Resources::SetShadow(eng::GameObject* obj, UIShadow uiShadow) {
  if (!obj) return;
  std::vector<eng::Shadow*> old;
  obj->GetComponents(old);
  for (eng::Shadow* s : old) s->SetEnabled(false);
  auto* shadow = obj->AddComponent<eng::Shadow>();
  // The design's switch wins over uiShadow: when it is off, the new shadow is disabled and its
  // colour and offset are left unset.
  if (!Config::DesignSettings::textShadow) {
    shadow->SetEnabled(false);
    return;
  }
  shadow->SetEnabled(uiShadow == UIShadow::ShadowEnabled);
  shadow->effectColor = Config::DesignSettings::Colors::shadowColor;
  shadow->effectDistance = Config::DesignSettings::shadowOffset;
}

eng::Color Resources::GetTransparentImageColor() {
  // The alpha comes from its own setting and replaces the one stored in the colour.
  return Config::DesignSettings::transparentColor.WithAlpha(Config::DesignSettings::transparentAlpha);
}

eng::SpritePtr Resources::GetIcon(UIIcon uiIcon) const {
  const Icons* set = &vandor;
  switch (Config::DesignSettings::version) {
    case Version::maro: set = &maro; break;
    case Version::quillet:
    // Zephra shares quillet's pictures, although its colours come from vandor's table.
    case Version::zephra: set = &quillet; break;
    case Version::vandor: break;
  }
  switch (uiIcon) {
    case UIIcon::Lock: return set->lock;
    case UIIcon::Shop: return set->shop;
    case UIIcon::Settings: return set->settings;
    case UIIcon::Sound: return set->sound;
    case UIIcon::Haptic: return set->haptic;
    case UIIcon::Back: return set->back;
    case UIIcon::Restart: return set->restart;
    case UIIcon::Alert: return set->alert;
    case UIIcon::x: return set->x;
    // Ad and any unlisted icon end at the return below. The sprite may be null if the set lacks
    // it, and IconScript then switches its image off.
    case UIIcon::Ad: break;
  }
  return set->ad;
}

void Resources::Init() { scr = this; }

// Registers this object as the shared one, then fills the font slots. Slots that already hold a
// font keep it; the empty ones get the face FontFor gives for their index.
void Resources::Awake() {
  Init();
  for (std::size_t i = 0; i < fonts.size(); ++i)
    if (!fonts[i]) fonts[i] = FontFor(static_cast<UIFont>(i));
}

void Resources::OnDestroy() {
  // Only the registered object clears the pointer, so destroying one that has been replaced leaves
  // its successor in place.
  if (scr == this) scr = nullptr;
}
