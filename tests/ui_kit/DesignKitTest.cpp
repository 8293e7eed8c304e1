// The design kit: colour sets, corner radii, button sizes and layers, canvas roles and
// scaling, the sky gradient, the outcome bar and the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "ui_kit/AnimationPopup.h"
#include "ui_kit/Button.h"
#include "ui_kit/CanvasChecker.h"
#include "ui_kit/CanvasSetup.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/TextScript.h"
#include "ui_kit/UIGradient.h"

namespace test {
namespace {

using eng::Color;

// Hue is in degrees, while the callers here give saturation and value on a 0 to 100 scale, so
// Hsv(0, 0, 75) is a three-quarter grey.
Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

// Textures keep eight bits a channel.
bool Near(Color a, Color b) {
  // Rounding to the nearest of 255 steps moves a channel by at most 0.5/255. The 0.6 leaves a
  // little room for float error, yet a channel one whole step off still fails.
  const float e = 0.6f / 255.0f;
  return std::fabs(a.r - b.r) <= e && std::fabs(a.g - b.g) <= e && std::fabs(a.b - b.b) <= e && std::fabs(a.a - b.a) <= e;
}

// Every design setting these tests touch, put back afterwards.
class DesignKit : public Harness {
 protected:
  // The settings are statics shared by the tests of one process, so their values are copied before
  // a test body can change them. The list is positional and must keep the order of the fields in
  // saved_.
  void SetUp() override {
    Harness::SetUp();
    saved_ = {Config::DesignSettings::version, Config::DesignSettings::uiOutline, Config::DesignSettings::uiShapeDesign,
              Config::DesignSettings::uiColorDesign, Config::DesignSettings::uiFont,
              Config::DesignSettings::buttonBackground, Config::AnimationSettings::animationStyle};
  }
  // gtest calls this even when an ASSERT ends the test early, so the settings do not leak into the
  // next test. A new setting changed by a test needs a field in saved_, a place in the SetUp list
  // and a line here.
  void TearDown() override {
    Config::DesignSettings::version = saved_.version;
    Config::DesignSettings::uiOutline = saved_.outline;
    Config::DesignSettings::uiShapeDesign = saved_.shape;
    Config::DesignSettings::uiColorDesign = saved_.colorDesign;
    Config::DesignSettings::uiFont = saved_.font;
    Config::DesignSettings::buttonBackground = saved_.buttonBackground;
    Config::AnimationSettings::animationStyle = saved_.style;
    Harness::TearDown();
  }

  // A button as the screens build it: plate, back, face and caption under the scaling part.
  struct Built {
    ButtonScript* script;
    // These point at components of scene objects; Built owns none of them.
    eng::RectTransform *plate, *back, *face, *caption;
  };
  // The build scope stays open until the return, so size, transparency, icon and text can be
  // filled in after AddComponent and still count for the first layout. The tests read the layers
  // straight after this call, without a Step. Design settings therefore have to be set before
  // calling it.
  static Built MakeButton(UIButtonSize size, bool transparent = false, bool iconOn = false) {
    eng::BuildScope scope;
    eng::GameObject* root = eng::GameObject::Create("Button");
    root->AddComponent<eng::RectTransform>();
    eng::GameObject* scaling = eng::GameObject::Create("Scaling", &root->transform());
    scaling->AddComponent<eng::RectTransform>()->Stretch();
    // Each layer starts at 100 x 100, a size that no test expects, so a layer the button failed to
    // resize would show up.
    auto layer = [&](const char* name) {
      eng::GameObject* go = eng::GameObject::Create(name, &scaling->transform());
      auto* rt = go->AddComponent<eng::RectTransform>();
      rt->sizeDelta = {100, 100};
      go->AddComponent<eng::Image>();
      return rt;
    };
    // A braced list is evaluated left to right, so the plate, back and face become siblings in
    // that order, and later siblings draw on top. The script and caption stay null until they are
    // filled in below.
    Built b{nullptr, layer("Background"), layer("Back"), layer("Front"), nullptr};
    eng::GameObject* text = eng::GameObject::Create("Text", &scaling->transform());
    b.caption = text->AddComponent<eng::RectTransform>();
    auto* script = root->AddComponent<ButtonScript>();
    Button& bt = script->button;
    bt.uiButtonSize = size;
    bt.transparentButton = transparent;
    bt.iconOn = iconOn;
    // Mixed case on purpose: the caption test expects PLAY, which shows that the button itself
    // changes the case.
    bt.text = "Play";
    bt.background = {b.plate->gameObject()};
    bt.back = {b.back->gameObject()};
    bt.front = {b.face->gameObject()};
    bt.buttonText = text->AddComponent<eng::Text>();
    b.script = script;
    return b;
  }

 private:
  struct {
    Version version;
    UIDesignOutline outline;
    UIShapeDesign shape;
    UIColorDesign colorDesign;
    UIFont font;
    bool buttonBackground;
    AnimationStyle style;
  } saved_{};
};

// Walks through three editions in one test. The version is switched before each group of GetColors
// calls because the lookup depends on the current settings.
TEST_F(DesignKit, ColourSetsFollowTheEditionTables) {
  Config::DesignSettings::version = Version::vandor;
  // With the colored outline the plate keeps the colour of its table; the other outlines replace
  // it, and the background checks would then fail.
  Config::DesignSettings::uiOutline = UIDesignOutline::colored;
  // Taken by value, so the set for dark is compared with what blue was before that later call.
  Resources::ColorSet blue = Resources::GetColors(UIColors::blue);
  EXPECT_EQ(blue[Resources::background], Hsv(218, 100, 100));
  EXPECT_EQ(blue[Resources::back], Hsv(210, 100, 100));
  EXPECT_EQ(blue[Resources::front], Hsv(202, 100, 100));
  EXPECT_EQ(Resources::GetColors(UIColors::dark), blue);

  // Pink is black in every layer it sets; in maro the plate and back stay light.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Resources::GetColors(UIColors::pink)[static_cast<std::size_t>(i)], Color::black());
  Config::DesignSettings::version = Version::maro;
  const Resources::ColorSet& pink = Resources::GetColors(UIColors::pink);
  EXPECT_EQ(pink[Resources::background], Hsv(223, 10, 87.5f));
  EXPECT_EQ(pink[Resources::back], Hsv(240, 0, 100));
  EXPECT_EQ(pink[Resources::front], Color::black());

  // Cells the tables leave open are defined once: a colour never depends on the call before.
  Config::DesignSettings::version = Version::zephra;
  // The result of the first call is dropped on purpose; it is there for what it might leave
  // behind. If an open cell kept a value from green or red, the two passes could not both match
  // the same expected colours.
  for (UIColors before : {UIColors::green, UIColors::red}) {
    Resources::GetColors(before);
    const Resources::ColorSet& dark = Resources::GetColors(UIColors::dark);
    EXPECT_EQ(dark[Resources::background], Hsv(220, 25, 37.5f));
    EXPECT_EQ(dark[Resources::back], Hsv(215, 92.5f, 25));
    EXPECT_EQ(dark[Resources::front], Hsv(215, 92.5f, 35));
    EXPECT_EQ(Resources::GetColors(UIColors::pink)[Resources::glow], Color::black());
  }
}

TEST_F(DesignKit, EveryEditionsFacesBacksAndGlowsFollowItsTable) {
  Config::DesignSettings::uiOutline = UIDesignOutline::colored;
  using C = UIColors;
  struct Cell {
    Version edition;
    UIColors color;
    // Index into the ColorSet. The face rows use 2; the maro red rows at 0 and 1 hold the same
    // values that the previous test reads for pink through Resources::background and
    // Resources::back.
    int index;
    float h, s, v;
  } cells[] = {
      // The face of every colour in every edition.
      {Version::vandor, C::blue, 2, 202, 100, 100}, {Version::vandor, C::gold, 2, 38, 100, 100},
      {Version::vandor, C::green, 2, 100, 100, 100}, {Version::vandor, C::red, 2, 0, 75, 100},
      {Version::vandor, C::purple, 2, 300, 100, 100}, {Version::vandor, C::orange, 2, 25, 100, 100},
      {Version::vandor, C::grey, 2, 0, 0, 75}, {Version::vandor, C::dark, 2, 202, 100, 100},
      {Version::quillet, C::blue, 2, 203, 80, 95}, {Version::quillet, C::gold, 2, 35, 80, 100},
      {Version::quillet, C::green, 2, 130, 80, 95}, {Version::quillet, C::red, 2, 5, 75, 95},
      {Version::quillet, C::purple, 2, 295, 80, 95}, {Version::quillet, C::orange, 2, 25, 100, 100},
      {Version::quillet, C::grey, 2, 219, 12, 75}, {Version::quillet, C::dark, 2, 202, 100, 100},
      {Version::maro, C::blue, 2, 235, 75, 95}, {Version::maro, C::gold, 2, 15, 75, 95},
      {Version::maro, C::green, 2, 150, 100, 82.5f}, {Version::maro, C::red, 2, 355, 75, 95},
      {Version::maro, C::purple, 2, 300, 100, 100}, {Version::maro, C::orange, 2, 25, 100, 100},
      {Version::maro, C::grey, 2, 0, 0, 75}, {Version::maro, C::dark, 2, 215, 92.5f, 35},
      {Version::zephra, C::blue, 2, 202, 100, 100}, {Version::zephra, C::green, 2, 100, 100, 100},
      {Version::zephra, C::grey, 2, 0, 0, 75}, {Version::zephra, C::dark, 2, 215, 92.5f, 35},
      // Backs, icon plates, gloss and glow where the editions differ.
      {Version::vandor, C::green, 1, 135, 100, 75}, {Version::quillet, C::green, 1, 153, 100, 72},
      {Version::quillet, C::grey, 0, 220, 25, 50}, {Version::quillet, C::grey, 3, 0, 0, 62.5f},
      {Version::maro, C::red, 0, 223, 10, 87.5f}, {Version::maro, C::red, 1, 240, 0, 100},
      {Version::maro, C::dark, 3, 0, 0, 62.5f}, {Version::vandor, C::gold, 4, 46, 25, 100},
      {Version::vandor, C::red, 5, 10, 100, 100}, {Version::quillet, C::purple, 5, 345, 100, 100},
      {Version::zephra, C::gold, 5, 54, 100, 100}, {Version::zephra, C::dark, 5, 0, 0, 100},
  };
  // Each row sets its own edition, so rows may be added or reordered freely. The message names
  // edition, colour and index, since the failing line is the same for the whole table.
  for (const Cell& c : cells) {
    Config::DesignSettings::version = c.edition;
    EXPECT_EQ(Resources::GetColors(c.color)[static_cast<std::size_t>(c.index)], Hsv(c.h, c.s, c.v))
        << static_cast<int>(c.edition) << " " << static_cast<int>(c.color) << " [" << c.index << "]";
  }
}

TEST_F(DesignKit, TheOutlineReplacesThePlateColour) {
  Config::DesignSettings::version = Version::quillet;
  struct Case {
    UIDesignOutline outline;
    Color plate;
  };
  // Four different channel values, with an alpha below one, so that a swapped channel or a dropped
  // alpha cannot pass unnoticed.
  const Color custom{0.2f, 0.4f, 0.6f, 0.5f};
  Config::DesignSettings::customUIOutlineColor = custom;
  // The colored case runs last, after five outlines have replaced the plate, and so also shows
  // that the table's own red plate, Hsv(340, 100, 75), was not overwritten by them.
  for (const Case& c : {Case{UIDesignOutline::white, Color::white()}, Case{UIDesignOutline::black, Color::black()},
                        Case{UIDesignOutline::green, Hsv(150, 100, 75)}, Case{UIDesignOutline::bluegrey, Hsv(220, 25, 37.5f)},
                        Case{UIDesignOutline::custom, custom}, Case{UIDesignOutline::colored, Hsv(340, 100, 75)}}) {
    Config::DesignSettings::uiOutline = c.outline;
    EXPECT_EQ(Resources::GetColors(UIColors::red)[Resources::background], c.plate) << static_cast<int>(c.outline);
  }
  // saved_ has no field for this colour, so the test sets it back by hand.
  Config::DesignSettings::customUIOutlineColor = Color::red();
}

// The mono and outer rows give a and b the same radius, while the inner rows give b and c the same
// one. For rounded that is 37.5, 37.5, 30, 25 in mono against 37.5, 32.5, 32.5, 27.5 in inner.
TEST_F(DesignKit, CornerRadiiFollowShapeAndColourLayout) {
  struct Case {
    UIShapeDesign shape;
    UIColorDesign layout;
    DataBlock radii;
  };
  // The cast value 5 matches none of the three shapes above it and has to give square corners, not
  // the radii of an earlier case.
  for (const Case& c : {Case{UIShapeDesign::round, UIColorDesign::inner, {100, 100, 100, 100, 0}},
                        Case{UIShapeDesign::rounded, UIColorDesign::mono, {37.5f, 37.5f, 30, 25, 0}},
                        Case{UIShapeDesign::rounded, UIColorDesign::inner, {37.5f, 32.5f, 32.5f, 27.5f, 0}},
                        Case{UIShapeDesign::edge, UIColorDesign::outer, {20, 20, 15, 12.5f, 0}},
                        Case{UIShapeDesign::edge, UIColorDesign::inner, {20, 15, 15, 10, 0}},
                        Case{static_cast<UIShapeDesign>(5), UIColorDesign::inner, {0, 0, 0, 0, 0}}}) {
    Config::DesignSettings::uiShapeDesign = c.shape;
    Config::DesignSettings::uiColorDesign = c.layout;
    DataBlock d = Resources::GetShapeForButton();
    EXPECT_FLOAT_EQ(d.a, c.radii.a);
    EXPECT_FLOAT_EQ(d.b, c.radii.b);
    EXPECT_FLOAT_EQ(d.c, c.radii.c);
    EXPECT_FLOAT_EQ(d.d, c.radii.d);
  }
}

// Follows the widths inwards: plate and back share 320, the face is 15 narrower at 305, and the
// caption loses another 30 to its margins, which leaves 275.
TEST_F(DesignKit, AMediumButtonInTheOuterLayoutIsSizedLayerByLayer) {
  Config::DesignSettings::uiColorDesign = UIColorDesign::outer;
  Built b = MakeButton(UIButtonSize::Medium);
  EXPECT_FLOAT_EQ(b.plate->size().x, 320);
  EXPECT_FLOAT_EQ(b.back->size().x, 320);
  EXPECT_FLOAT_EQ(b.face->size().x, 305);
  EXPECT_FLOAT_EQ(b.script->button.d.d, -115);
  EXPECT_FLOAT_EQ(b.script->button.d.e, 205);
  // The caption: upper case, the face's width less the margins.
  EXPECT_EQ(b.script->button.buttonText->text, "PLAY");
  EXPECT_FLOAT_EQ(b.caption->size().x, 275);
  // With an icon it moves right and gives up 65 more.
  Built icon = MakeButton(UIButtonSize::Medium, false, true);
  // 275 - 65 = 210. The shift of 32.5 is half of those 65, so about a centred pivot the right edge
  // stays put (32.5 + 105 = 137.5 = 275 / 2) and the whole loss falls on the left.
  EXPECT_FLOAT_EQ(icon.caption->size().x, 210);
  EXPECT_FLOAT_EQ(icon.caption->transform()->localPosition().x, 32.5f);
}

// MakeButton gives these buttons the text Play as well, so it is the size that hides the caption,
// not an empty string.
TEST_F(DesignKit, RoundAndIconButtonsShowNoCaption) {
  for (UIButtonSize size : {UIButtonSize::Round, UIButtonSize::SmallIcon})
    EXPECT_FALSE(MakeButton(size).caption->gameObject()->activeSelf());
}

TEST_F(DesignKit, ATransparentButtonHasNoPlateNoBackAndAHalfClearFace) {
  Built b = MakeButton(UIButtonSize::Small, true);
  EXPECT_FALSE(b.plate->gameObject()->activeSelf());
  EXPECT_FALSE(b.back->gameObject()->activeSelf());
  EXPECT_EQ(b.face->gameObject()->GetComponent<eng::Image>()->color, Resources::GetTransparentImageColor());
  EXPECT_FLOAT_EQ(Resources::GetTransparentImageColor().a, 0.5f);

  // The setting takes away the plate alone, whereas a transparent button loses its back too. It
  // must change before the second button is built, as the layers are set up then.
  Config::DesignSettings::buttonBackground = false;
  Built plain = MakeButton(UIButtonSize::Small);
  EXPECT_FALSE(plain.plate->gameObject()->activeSelf());
  EXPECT_TRUE(plain.back->gameObject()->activeSelf());
}

// Init can be called again on a finished button: it finds the new uiColor and repaints the
// existing layer objects. The expected face is the vandor red of the table test.
TEST_F(DesignKit, ReinitialisingAButtonRecoloursItsLayers) {
  Config::DesignSettings::version = Version::vandor;
  Built b = MakeButton(UIButtonSize::Small);
  b.script->button.uiColor = UIColors::red;
  b.script->button.Init();
  EXPECT_EQ(b.face->gameObject()->GetComponent<eng::Image>()->color, Hsv(0, 75, 100));
  EXPECT_EQ(b.back->gameObject()->GetComponent<eng::Image>()->color, Hsv(345, 100, 87.5f));
}

// The match is 0 or 1, never a blend, in these cases. They pin the switch between aspects 0.59 and
// 0.625 but not its exact place. Matching by height at 0.625 gives a canvas 1280 * 0.625 = 800
// units wide, so the 720 reference width still fits.
TEST_F(DesignKit, CanvasesMatchTheWidthOnPhonesAndTheHeightOnWiderScreens) {
  struct Case {
    float aspect;
    float match;
  };
  for (const Case& c : {Case{9.0f / 16.0f, 0}, Case{1080.0f / 2340.0f, 0}, Case{0.59f, 0}, Case{0.625f, 1},
                        Case{2.0f / 3.0f, 1}, Case{0.75f, 1}})
    EXPECT_FLOAT_EQ(CanvasSetup::MatchFor(c.aspect), c.match) << c.aspect;

  eng::BuildScope scope;
  auto* cam = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  cam->gameObject()->tag = "MainCamera";
  // Given explicitly so that the result does not hang on the screen size; 0.75 belongs to the
  // height group, hence the match of 1 below.
  cam->SetAspect(0.75f);
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
  // A wrong value on purpose, to prove that CanvasSetup writes the reference resolution itself.
  scaler->referenceResolution = {100, 100};
  canvas->AddComponent<CanvasSetup>();
  // Ending the build lets the new components set themselves up, so their results can be checked
  // without a Step. Beginning it again leaves a build open for the scope to close.
  world().EndBuild();
  world().BeginBuild();
  EXPECT_EQ(scaler->referenceResolution, (eng::Vector2{720, 1280}));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
  EXPECT_EQ(canvas->GetComponent<eng::Canvas>()->worldCamera, cam);
}

// The scene holds one trap for each way a search could go wrong: an inactive canvas, a nested one,
// two with the same role and one with no role.
TEST_F(DesignKit, TheCheckerFindsEveryRoleInactiveOnesTooTheLastOneWinning) {
  eng::BuildScope scope;
  auto role = [](const char* name, CanvasType type, eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<CanvasSetup>()->canvasType = type;
    return go;
  };
  eng::GameObject* menu = role("Menu", CanvasType::Menu);
  // Switched off before the build ends, so a search limited to active objects would leave the menu
  // slot null.
  menu->SetActive(false);
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  // Sits under a holder, so looking at root objects alone would miss it.
  eng::GameObject* game = role("Game", CanvasType::Game, &holder->transform());
  // Replaced by SecondLevel, which is created later; swapping these two lines changes the expected
  // winner.
  role("FirstLevel", CanvasType::Level);
  eng::GameObject* level = role("SecondLevel", CanvasType::Level);
  role("Plain", CanvasType::None);
  auto* checker = eng::GameObject::Create("Checker")->AddComponent<CanvasChecker>();
  world().EndBuild();
  world().BeginBuild();
  EXPECT_EQ(CanvasChecker::scr, checker);
  EXPECT_EQ(checker->menu, menu);
  EXPECT_EQ(checker->game, game);
  EXPECT_EQ(checker->level, level);
  EXPECT_EQ(checker->settings, nullptr);
  EXPECT_EQ(checker->coins, nullptr);
}

// With the last argument true, the size is the height of one third: 5 gives 15 rows, counted from
// the bottom. Rows 0 to 9 are the plain bottom colour and the white middle colour does not appear.
TEST_F(DesignKit, TheSkyIsThreeThirdsOfColourFadingAtTheTop) {
  const Color top = Hsv(210, 87.5f, 100), bottom = Hsv(195, 37.5f, 100);
  eng::TexturePtr t = UIGradient::MakeTexture(top, Color::white(), bottom, 5, true);
  ASSERT_EQ(t->width(), 1);
  ASSERT_EQ(t->height(), 15);
  for (int y = 0; y < 10; ++y) EXPECT_TRUE(Near(t->GetPixel(0, y), bottom)) << y;
  // The blend divides by 5, not 4: row 10 is still the bottom colour and the highest row, 14,
  // stops four fifths of the way to the top colour.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(t->GetPixel(0, 10 + i), Color::Lerp(bottom, top, i / 5.0f))) << i;

  // With false, the size is the whole height and the three colours are stops along it: white in
  // the middle row 2, and the full top colour in row 4.
  eng::TexturePtr five = UIGradient::MakeTexture(top, Color::white(), bottom, 5, false);
  ASSERT_EQ(five->height(), 5);
  EXPECT_TRUE(Near(five->GetPixel(0, 2), Color::white()));
  EXPECT_TRUE(Near(five->GetPixel(0, 4), top));
  // A size of nothing still makes a texture that shows the colours.
  EXPECT_EQ(UIGradient::MakeTexture(top, top, bottom, 0, true)->height(), 3);
}

TEST_F(DesignKit, OutcomeBarsSayWhatHappened) {
  EXPECT_EQ(LevelBarDesign::LineFor(EndOutcome::Win), "LEVEL COMPLETED");
  EXPECT_EQ(LevelBarDesign::LineFor(EndOutcome::Lose), "LEVEL FAILED");
  EXPECT_EQ(LevelBarDesign::LineFor(EndOutcome::Bonus), "BONUS LEVEL FAILED");
}

TEST_F(DesignKit, SansTextsAreBoldAndUpperCase) {
  eng::BuildScope scope;
  // The label's font is compared with an entry of Resources::scr, so this component has to exist
  // in the scene.
  eng::GameObject::Create("Resources")->AddComponent<Resources>();
  auto* text = eng::GameObject::Create("Label")->AddComponent<eng::Text>();
  text->text = "Hold on";
  text->gameObject()->AddComponent<TextScript>();
  // Set after TextScript was added but before the build ends and the frame runs, which is early
  // enough for the script to see it.
  Config::DesignSettings::uiFont = UIFont::Sans;
  world().EndBuild();
  Step();
  world().BeginBuild();
  EXPECT_EQ(text->text, "HOLD ON");
  EXPECT_EQ(text->fontStyle, eng::FontStyle::Bold);
  EXPECT_EQ(text->font, Resources::scr->fonts[4]);
}

TEST_F(DesignKit, APopupGrowsPastItsSizeAndSettlesAndTheFadeStyleStillShowsIt) {
  eng::GameObject* go = nullptr;
  {
    eng::BuildScope scope;
    go = eng::GameObject::Create("Popup");
    // This is the size the popup has to return to, so it is set before the component is added and
    // starts from zero.
    go->transform().SetLocalScale({2, 2, 2});
    go->AddComponent<AnimationPopup>();
  }
  // Already zero before the first Step, so the popup is not seen at full size for a frame. This
  // first part relies on the starting animationStyle being one that grows.
  EXPECT_EQ(go->transform().localScale(), eng::Vector3::zero());
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The scale is sampled once a frame. The peak is 2 * 1.1 = 2.2 and the tolerance is tight, so
    // a different curve or frame time that lets the peak fall between two frames can fail the
    // check.
    largest = std::max(largest, go->transform().localScale().x);
  }
  EXPECT_NEAR(largest, 2.2f, 1e-4f);
  EXPECT_EQ(go->transform().localScale(), (eng::Vector3{2, 2, 2}));

  // Without a growing style the element must not stay shrunk to nothing.
  Config::AnimationSettings::animationStyle = AnimationStyle::Fade;
  // Switching off and on runs the popup's start again, now with Fade. It must come back to the
  // remembered size of 2 within a single frame.
  go->SetActive(false);
  go->SetActive(true);
  Step();
  EXPECT_EQ(go->transform().localScale(), (eng::Vector3{2, 2, 2}));
}

TEST_F(DesignKit, TheResourcesRegistrationGoesWithItsScene) {
  eng::GameObject* go = nullptr;
  {
    eng::BuildScope scope;
    go = eng::GameObject::Create("Resources");
    go->AddComponent<Resources>();
  }
  EXPECT_TRUE(Resources::GetFont());
  eng::Destroy(go);
  // The checks wait for a frame so that the destruction has taken effect; go must not be used from
  // here on.
  Step();
  EXPECT_EQ(Resources::scr, nullptr);
  // After the scene object is gone, GetFont has to answer with null instead of reaching through
  // the cleared scr.
  EXPECT_EQ(Resources::GetFont(), nullptr);
}

}  // namespace
}  // namespace test
