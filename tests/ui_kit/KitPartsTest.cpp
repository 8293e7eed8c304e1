// The design kit's moving and switching parts: the gloss sweep and the glow pulse, effects
// and layer variants on buttons, icon images, pop-in lists and the backdrop fade, stage
// points, bar corners and variants, the title and version texts, the colour helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeField.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "ui_kit/AnimationPopupList.h"
#include "ui_kit/Button.h"
#include "ui_kit/ButtonEffects.h"
#include "ui_kit/ImageFadeIn.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/SetColor.h"
#include "ui_kit/StageScript.h"
#include "ui_kit/TitleTexts.h"

namespace test {
namespace {

using eng::Color;
using eng::GameObject;

// Drives the kit's components frame by frame through the harness and checks what they leave on the
// scene objects: positions, colours, active flags, radii and texts. The look is chosen by static
// Config settings, so a test sets these first, then builds or activates its objects, and then
// steps if the component needs a frame to apply itself. The fixture saves those settings and
// restores them afterwards. Helpers build the larger setups: pop-in lists, a button with its
// effects and a stage point template. The last test needs no scene and checks the colour helpers
// alone.
class KitParts : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    // The values must come in the order of the members of saved_. The two flags at the end are
    // both bool, so swapping them would still compile and restore each into the other.
    saved_ = {Config::DesignSettings::version, Config::DesignSettings::uiColorDesign, Config::DesignSettings::uiShapeDesign,
              Config::DesignSettings::stagePointDesign, Config::AnimationSettings::animationPopupListActive,
              Config::AnimationSettings::animationFadeInOn};
  }
  void TearDown() override {
    Config::DesignSettings::version = saved_.version;
    Config::DesignSettings::uiColorDesign = saved_.colorDesign;
    Config::DesignSettings::uiShapeDesign = saved_.shape;
    Config::DesignSettings::stagePointDesign = saved_.points;
    Config::AnimationSettings::animationPopupListActive = saved_.listActive;
    Config::AnimationSettings::animationFadeInOn = saved_.fadeOn;
    // Set to normal pace, not to a saved value; the paused pop-in test leaves it at 0.
    eng::Time::timeScale = 1.0f;
    Harness::TearDown();
  }

  // A pop-in list of n steps of one object each (the objects stand outside the list).
  AnimationPopupList* MakeList(int n, std::vector<GameObject*>& elements) {
    eng::BuildScope scope;
    GameObject* host = GameObject::Create("List");
    // Kept inactive so that the reveal starts when the test activates the host, after it has set
    // the pace or added entries.
    host->SetActive(false);
    auto* list = host->AddComponent<AnimationPopupList>();
    for (int i = 0; i < n; ++i) {
      elements.push_back(GameObject::Create("Element" + std::to_string(i)));
      // The inner braces are one step's childElement list, here with a single object. A step can
      // hold several, as the test with the destroyed object uses.
      list->parentList.childList.push_back({{elements.back()}});
    }
    return list;
  }
  static int Shown(const std::vector<GameObject*>& elements) {
    int n = 0;
    // Counts each object's own flag, which is what the list switches; a true adds 1.
    for (GameObject* go : elements) n += go->activeSelf();
    return n;
  }

 private:
  struct {
    Version version;
    UIColorDesign colorDesign;
    UIShapeDesign shape;
    StagePointDesign points;
    bool listActive, fadeOn;
  } saved_{};
};

TEST_F(KitParts, TheGlossSweepsAcrossEasingOutAndStartsOverFromTheLeft) {
  GameObject* go = GameObject::Create("Gloss");
  auto* gloss = go->AddComponent<vfxGloss>();
  // The argument is half the sweep: the gloss is placed at -205 and has 410 units to cover.
  gloss->SetStart(205);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, -205);
  gloss->startAnimate = true;
  float last = -205, firstStep = 0;
  int frames = 0;
  // The sweep only ever moves right until it arrives at +205 exactly, then wraps.
  for (; frames < 600; ++frames) {
    Step();
    const float x = go->transform().localPosition().x;
    // Over about 90 frames an even sweep would move some 4.6 units a frame, so a first step above
    // 10 shows the fast start.
    if (frames == 0) firstStep = x - last;
    // The first move to the left is the wrap. Leaving before the update keeps in last the furthest
    // point reached.
    if (x < last) break;
    last = x;
  }
  EXPECT_FLOAT_EQ(last, 205);
  // Accepts a wrap after 75 to 105 frames. If none came, the loop would end at 600 frames, or 10
  // s, and fail here.
  EXPECT_NEAR(frames / 60.0f, 1.5f, 0.25f);
  // It eases out: the first frame covers far more ground than the frames near the end.
  EXPECT_GT(firstStep, 10.0f);
  // The wrap frame may already have moved on from -205, so up to 55 units from the left end are
  // accepted.
  EXPECT_LT(go->transform().localPosition().x, -150);
}

TEST_F(KitParts, TheGlowPulsesBetweenItsColoursFlippingAtEachEnd) {
  GameObject* go = GameObject::Create("Glow");
  auto* image = go->AddComponent<eng::Image>();
  auto* glow = go->AddComponent<vfxGlow>();
  glow->startColor = Color::black();
  glow->endColor = Color::white();
  glow->startAnimate = true;
  int up = 0;
  // The component turns animateUp itself when it reaches an end. The limit of 200 frames keeps a
  // glow that does not turn from looping forever.
  while (glow->animateUp && up < 200) {
    Step();
    ++up;
  }
  // It arrived at 1 exactly and turned: the image shows the end colour.
  EXPECT_FLOAT_EQ(glow->scalar, 1.0f);
  EXPECT_EQ(image->color, Color::white());
  // Between 0.55 s and 0.85 s, that is 33 to 51 frames.
  EXPECT_NEAR(up / 60.0f, 0.7f, 0.15f);
  int down = 0;
  while (!glow->animateUp && down < 200) {
    Step();
    ++down;
  }
  EXPECT_FLOAT_EQ(glow->scalar, 0.0f);
  EXPECT_EQ(image->color, Color::black());
  // The way down may differ from the way up by two frames at most.
  EXPECT_NEAR(down, up, 2);
}

// A button with a gloss, a glow, an icon and a layer variant per colour layout.
struct EffectButton {
  // Plain pointers into the scene: the struct owns nothing, and copying it refers to the same
  // button.
  ButtonScript* script;
  vfxGloss* gloss;
  vfxGlow* glow;
  GameObject* icon;
  // mono and inner carry a ButtonChild that names their layout; plain has none and stays visible
  // in every layout. There is no variant for outer, so under that layout both others are hidden.
  GameObject *mono, *inner, *plain;
};

// Builds Button > Scaling, and under Scaling the Front, the Icon and the three layer objects side
// by side; Gloss and Glow are children of Front. The settings in Config must be chosen before the
// call, because the button takes on its look while it is being built.
EffectButton MakeEffectButton(UIVFX vfx, UIColors color, bool transparent = false) {
  // Stays open until the function returns, so the Button fields filled in at the end count too:
  // callers check the effects with no Step or Init in between.
  eng::BuildScope scope;
  EffectButton b{};
  GameObject* root = GameObject::Create("Button");
  root->AddComponent<eng::RectTransform>();
  GameObject* scaling = GameObject::Create("Scaling", &root->transform());
  scaling->AddComponent<eng::RectTransform>();
  GameObject* face = GameObject::Create("Front", &scaling->transform());
  face->AddComponent<eng::RectTransform>();
  face->AddComponent<eng::Image>();
  GameObject* shine = GameObject::Create("Gloss", &face->transform());
  shine->AddComponent<eng::Image>();
  b.gloss = shine->AddComponent<vfxGloss>();
  GameObject* light = GameObject::Create("Glow", &face->transform());
  light->AddComponent<eng::Image>();
  b.glow = light->AddComponent<vfxGlow>();
  b.icon = GameObject::Create("Icon", &scaling->transform());
  b.icon->AddComponent<eng::Image>();
  b.icon->AddComponent<IconScript>();
  b.mono = GameObject::Create("Mono", &scaling->transform());
  b.mono->AddComponent<ButtonChild>()->uiColorDesign = UIColorDesign::mono;
  b.inner = GameObject::Create("Inner", &scaling->transform());
  b.inner->AddComponent<ButtonChild>()->uiColorDesign = UIColorDesign::inner;
  b.plain = GameObject::Create("Plain", &scaling->transform());
  b.script = root->AddComponent<ButtonScript>();
  Button& bt = b.script->button;
  // The size decides the length of the gloss sweep; Medium gives the 205 checked below.
  bt.uiButtonSize = UIButtonSize::Medium;
  bt.uiColor = color;
  bt.uiVFX = vfx;
  // The layer variant test puts its picture in the restart field, so the two must agree.
  bt.uiIcon = UIIcon::Restart;
  bt.transparentButton = transparent;
  // The script works on the objects listed in these fields, so each part built above has to be
  // entered here.
  bt.front = {face};
  bt.icons = {b.icon};
  bt.vfxGloss = {b.gloss};
  bt.vfxGlow = {b.glow};
  return b;
}

TEST_F(KitParts, AButtonRunsTheEffectItAsksForAndATransparentOneNone) {
  Config::DesignSettings::version = Version::vandor;
  EffectButton glow = MakeEffectButton(UIVFX::glow, UIColors::green);
  EXPECT_TRUE(glow.glow->enabled() && glow.glow->startAnimate);
  // The two effects are switched differently: an unused gloss has its whole object deactivated,
  // while an unused glow has just its component disabled.
  EXPECT_FALSE(glow.gloss->gameObject()->activeSelf());
  Resources::ColorSet green = Resources::GetColors(UIColors::green);
  EXPECT_EQ(glow.glow->startColor, green[Resources::front]);
  EXPECT_EQ(glow.glow->endColor, green[Resources::glow]);
  // Restyled in red, the glow pulses between red's face and glow colours.
  glow.script->button.uiColor = UIColors::red;
  // Changing the field alone is not relied on; Init applies the style again, and the glow must
  // then hold red's colours instead of the green ones from the first build.
  glow.script->button.Init();
  Resources::ColorSet red = Resources::GetColors(UIColors::red);
  EXPECT_EQ(glow.glow->startColor, red[Resources::front]);
  EXPECT_EQ(glow.glow->endColor, red[Resources::glow]);

  EffectButton gloss = MakeEffectButton(UIVFX::gloss, UIColors::blue);
  EXPECT_TRUE(gloss.gloss->gameObject()->activeSelf() && gloss.gloss->startAnimate);
  EXPECT_FALSE(gloss.glow->enabled());
  // A Medium button's sweep runs from -205 to +205.
  EXPECT_FLOAT_EQ(gloss.gloss->startPos.x, -205);
  EXPECT_FLOAT_EQ(gloss.gloss->endPos.x, 205);

  // One button asks for no effect, the other two ask for one but are transparent, which overrides
  // the request.
  for (EffectButton none : {MakeEffectButton(UIVFX::none, UIColors::blue), MakeEffectButton(UIVFX::glow, UIColors::blue, true),
                            MakeEffectButton(UIVFX::gloss, UIColors::blue, true)}) {
    EXPECT_FALSE(none.gloss->gameObject()->activeSelf());
    EXPECT_FALSE(none.glow->enabled());
  }
}

TEST_F(KitParts, AButtonShowsOnlyTheLayerVariantOfTheColourLayoutAndItsIcon) {
  GameObject* go = GameObject::Create("Resources");
  auto* resources = go->AddComponent<Resources>();
  // Filled in before any button is built, as the icon is looked up during the build. The other
  // pictures can stay empty because the button asks for Restart.
  resources->vandor.restart = eng::ShapeField{}.Disc({0, 0}, 30).Bake(16);
  Config::DesignSettings::version = Version::vandor;
  for (UIColorDesign layout : {UIColorDesign::mono, UIColorDesign::inner, UIColorDesign::outer}) {
    Config::DesignSettings::uiColorDesign = layout;
    EffectButton b = MakeEffectButton(UIVFX::none, UIColors::blue);
    EXPECT_EQ(b.mono->activeSelf(), layout == UIColorDesign::mono);
    EXPECT_EQ(b.inner->activeSelf(), layout == UIColorDesign::inner);
    EXPECT_TRUE(b.plain->activeSelf());
    EXPECT_EQ(b.icon->GetComponent<eng::Image>()->sprite, resources->vandor.restart);
    EXPECT_EQ(b.icon->GetComponent<IconScript>()->uiShadow, UIShadow::None);
  }
}

// A layer, an icon or an effect destroyed while its button lives is skipped when the button
// is styled again; so is an image of a colour group. (Held as plain pointers they were freed
// memory written to: the sanitized build of this test catches that.)
TEST_F(KitParts, DestroyedLayersAndImagesAreSkippedWhenStyledAgain) {
  Config::DesignSettings::version = Version::vandor;
  EffectButton b = MakeEffectButton(UIVFX::gloss, UIColors::blue);
  Button& bt = b.script->button;
  GameObject* scaling = b.script->transform()->GetChild(0)->gameObject();
  auto layer = [&](const char* name) {
    GameObject* go = GameObject::Create(name, &scaling->transform());
    go->AddComponent<eng::RectTransform>();
    go->AddComponent<eng::Image>();
    return go;
  };
  GameObject* plate = layer("Plate");
  GameObject* backing = layer("Back");
  bt.background = {plate};
  bt.back = {backing};
  bt.icon = {b.icon};
  bt.Init();

  eng::Destroy(plate);
  eng::Destroy(b.icon);
  eng::Destroy(b.gloss->gameObject());
  Step();  // gone at the end of the frame
  ASSERT_EQ(bt.background.front(), nullptr);
  bt.uiColor = UIColors::red;
  bt.uiVFX = UIVFX::glow;
  bt.Init();
  const Resources::ColorSet red = Resources::GetColors(UIColors::red);
  EXPECT_EQ(backing->GetComponent<eng::Image>()->color, red[Resources::back]);
  EXPECT_EQ(bt.front.front()->GetComponent<eng::Image>()->color, red[Resources::front]);
  EXPECT_TRUE(b.glow->enabled());

  GameObject* host = GameObject::Create("Coloured");
  std::vector<eng::Image*> images;
  for (int i = 0; i < 3; ++i) images.push_back(GameObject::Create("Image", &host->transform())->AddComponent<eng::Image>());
  auto* paint = host->AddComponent<SetColor>();
  paint->front = {images[0], images[1], images[2]};
  paint->gloss = {images[1]};
  eng::Destroy(images[1]->gameObject());
  Step();
  paint->SetColors(UIColors::green);
  const Color green = Resources::GetColors(UIColors::green)[Resources::front];
  EXPECT_EQ(images[0]->color, green);
  EXPECT_EQ(images[2]->color, green);
}

TEST_F(KitParts, AnIconImageWithoutResourcesIsLeftAloneAndWithoutItsPictureHidden) {
  // The first half depends on no Resources being registered; one left from elsewhere would send
  // Init down the other path.
  ASSERT_EQ(Resources::scr, nullptr);
  GameObject* go = GameObject::Create("Icon");
  auto* image = go->AddComponent<eng::Image>();
  auto* icon = go->AddComponent<IconScript>();
  icon->Init(UIIcon::Lock, true);
  EXPECT_EQ(image->sprite, nullptr);
  // Without Resources the image stays on, unlike below, where Resources exist but the picture is
  // null.
  EXPECT_TRUE(image->enabled());
  // With a set that lacks the picture, the image is switched off: no blank square.
  GameObject::Create("Resources")->AddComponent<Resources>();
  icon->Init(UIIcon::Lock, true);
  EXPECT_FALSE(image->enabled());
}

TEST_F(KitParts, APopInListRevealsItsStepsInTurnInRealTimeEvenWhileTheGameIsPaused) {
  std::vector<GameObject*> elements;
  AnimationPopupList* list = MakeList(4, elements);
  // Frozen before the list is activated, so a reveal that waited on game time would show nothing
  // at all.
  eng::Time::timeScale = 0.0f;
  // Activation hides the elements first: they were created active, yet none may show before the
  // first delay has passed.
  list->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(elements), 0);
  // Steps of 5 ms: each step shows within a frame of 0.075 s after the one before.
  std::vector<float> shownAt;
  // Read from the unscaled clock, since the game clock stands still here.
  const float start = eng::Time::unscaledTime;
  // 80 steps of 5 ms give 0.4 s, enough for four reveals that end at 0.3 s.
  for (int i = 0; i < 80 && shownAt.size() < 4; ++i) {
    Step(1, 0.005f);
    while (static_cast<int>(shownAt.size()) < Shown(elements)) shownAt.push_back(eng::Time::unscaledTime - start);
  }
  ASSERT_EQ(shownAt.size(), 4u);
  // Expects 0.075, 0.15, 0.225 and 0.3 s. A reveal can be noticed up to one 5 ms step late, hence
  // a tolerance just above that.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(shownAt[i], 0.075f * static_cast<float>(i + 1), 0.0051f) << i;
}

TEST_F(KitParts, APopInListShowsEverythingAtOnceWhenOffAndHidesAllWhenDisabled) {
  Config::AnimationSettings::animationPopupListActive = false;
  std::vector<GameObject*> elements;
  AnimationPopupList* list = MakeList(3, elements);
  // An entry whose object is gone is reported and skipped.
  GameObject* doomed = GameObject::Create("Doomed");
  // Goes into the second step next to a living object, so the check also shows that a missing
  // entry does not hold back its neighbour or the steps after it.
  list->parentList.childList[1].childElement.push_back(doomed);
  eng::Destroy(doomed);
  // A frame passes between the destruction and the activation, so the list meets an entry whose
  // object is already gone.
  Step();
  list->gameObject()->SetActive(true);
  // No Step comes before this check: with the animation off, the activation itself shows every
  // step.
  EXPECT_EQ(Shown(elements), 3);
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "SA: AnimationPopupList - Null GameObject"), 1);
  list->gameObject()->SetActive(false);
  EXPECT_EQ(Shown(elements), 0);
}

TEST_F(KitParts, ARestartedOrDisabledRevealLeavesNoStaleStepBehind) {
  std::vector<GameObject*> elements;
  AnimationPopupList* list = MakeList(4, elements);
  list->gameObject()->SetActive(true);
  // The second step would be due at 0.15 s, so the list is restarted 0.03 s before it.
  Step(6, 0.02f);  // 0.12 s: the first step is out
  ASSERT_EQ(Shown(elements), 1);
  // Restarted: only the new reveal runs, at its own pace.
  list->Init();
  EXPECT_EQ(Shown(elements), 0);
  Step(4, 0.02f);  // 0.08 s
  // Had the old reveal survived, its second step would have come 0.03 s after the restart and two
  // elements would show here.
  EXPECT_EQ(Shown(elements), 1);
  Step(4, 0.02f);  // 0.16 s
  EXPECT_EQ(Shown(elements), 2);
  // Disabled mid-way: nothing shows while it is off.
  list->gameObject()->SetActive(false);
  // 0.6 s, twice the 0.3 s that a full reveal of four steps takes, so a leftover step would have
  // had time to appear.
  Step(30, 0.02f);
  EXPECT_EQ(Shown(elements), 0);
}

TEST_F(KitParts, TheBackdropFadesInOverAFifthOfASecondUnlessTheFadeIsOff) {
  auto backdrop = [] {
    eng::BuildScope scope;
    GameObject* go = GameObject::Create("Backdrop");
    go->AddComponent<eng::RectTransform>();
    // Neither 0 nor 1, so the checks can tell a fade that started (0) or finished (1) from an
    // alpha that was left alone.
    go->AddComponent<eng::CanvasGroup>()->alpha = 0.7f;
    go->AddComponent<ImageFadeIn>();
    return go->GetComponent<eng::CanvasGroup>();
  };
  eng::CanvasGroup* fading = backdrop();
  // Already 0 before the first Step, so the backdrop does not flash at its old alpha for a frame.
  EXPECT_FLOAT_EQ(fading->alpha, 0.0f);
  // Six frames of 1/60 s are 0.1 s, half of the fade.
  Step(6);
  EXPECT_NEAR(fading->alpha, 0.5f, 1e-4f);
  Step(6);
  EXPECT_FLOAT_EQ(fading->alpha, 1.0f);
  // Every enabling starts it over.
  fading->gameObject()->SetActive(false);
  fading->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(fading->alpha, 0.0f);

  // Set before the second backdrop is built, because the fade begins when the object is enabled.
  Config::AnimationSettings::animationFadeInOn = false;
  eng::CanvasGroup* still = backdrop();
  Step(12);
  EXPECT_FLOAT_EQ(still->alpha, 0.7f);
}

// A stage point template: the point (child 0) with its lit and unlit looks, all rounded.
eng::Template PointTemplate() {
  // The second member is the builder that fills in each new copy's root. The point has to be the
  // root's first child, as the design test fetches it with GetChild(0).
  return {"Point", [](GameObject& root) {
            root.AddComponent<eng::RectTransform>();
            GameObject* point = GameObject::Create("Point", &root.transform());
            point->AddComponent<eng::RoundedCorners>();
            auto* script = point->AddComponent<StagePointScript>();
            script->stageON = GameObject::Create("On", &point->transform());
            script->stageON->AddComponent<eng::RoundedCorners>();
            // Starts unlit, so a lit look in the stage test can come only from activating a stage.
            script->stageON->SetActive(false);
            script->stageOFF = GameObject::Create("Off", &point->transform());
            script->stageOFF->AddComponent<eng::RoundedCorners>();
          }};
}

TEST_F(KitParts, StagePointsLightInOrderAndTheOneTooManyOnlyWarns) {
  // Static because the stage script keeps the template's address; a local one would leave that
  // pointer dangling after the test body.
  static const eng::Template point = PointTemplate();
  Config::DesignSettings::version = Version::maro;
  StageScript* stages = nullptr;
  {
    eng::BuildScope scope;
    GameObject* row = GameObject::Create("Row");
    // Sits on the same object as the stage script, which puts the new points into this list to be
    // popped in.
    row->AddComponent<AnimationPopupList>();
    stages = row->AddComponent<StageScript>();
    stages->maroStagePoint = &point;
  }
  // A static call without a reference to the row: it reaches the StageScript built above.
  SA::Stages(3);
  // 30 frames are 0.5 s, more than the 0.225 s that three pop-in steps take.
  Step(30);
  ASSERT_EQ(stages->stagePointScripts.size(), 3u);
  // One call more than there are points. The first three light them from index 0 on; the fourth
  // finds none left.
  for (int i = 0; i < 4; ++i) SA::ActivateNextStage();
  for (StagePointScript* p : stages->stagePointScripts) {
    EXPECT_TRUE(p->stageON->activeSelf());
    EXPECT_FALSE(p->stageOFF->activeSelf());
  }
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "Nächste Stage aktivieren nicht möglich "), 1);

  // A second row is appended; the pop-in list holds only the new points, and the count of
  // lit ones carries on.
  SA::Stages(2);
  Step(30);
  ASSERT_EQ(stages->stagePointScripts.size(), 5u);
  EXPECT_EQ(stages->gameObject()->GetComponent<AnimationPopupList>()->parentList.childList.size(), 2u);
  // Counts the lit points and is also the index of the next one to light. The failed fourth call
  // did not raise it, otherwise index 3 would be skipped below.
  EXPECT_EQ(stages->currentStage, 3);
  SA::ActivateNextStage();
  EXPECT_TRUE(stages->stagePointScripts[3]->stageON->activeSelf());
  EXPECT_FALSE(stages->stagePointScripts[4]->stageON->activeSelf());
}

TEST_F(KitParts, StagePointsAreRoundOrTiltedSquares) {
  static const eng::Template point = PointTemplate();
  for (StagePointDesign design : {StagePointDesign::round, StagePointDesign::diagonal}) {
    // Set before the copy is made, since each copy takes its design when it is instantiated and is
    // checked without a Step.
    Config::DesignSettings::stagePointDesign = design;
    GameObject* copy = eng::Instantiate(point);
    GameObject* p = copy->transform().GetChild(0)->gameObject();
    const float radius = design == StagePointDesign::round ? 1000.0f : 0.0f;
    EXPECT_FLOAT_EQ(p->GetComponent<eng::RoundedCorners>()->radius, radius);
    // The On and Off looks must match the point's own corners, or its shape would change when it
    // is lit.
    for (eng::Transform* child : p->transform().children())
      EXPECT_FLOAT_EQ(child->gameObject()->GetComponent<eng::RoundedCorners>()->radius, radius);
    const eng::Vector3 tilt = design == StagePointDesign::round ? eng::Vector3{0, 0, 0} : eng::Vector3{33.75f, 11.25f, 0};
    // Both sides are built from the same Euler angles, which is why an exact comparison works.
    EXPECT_EQ(p->transform().localRotation(), eng::Quaternion::Euler(tilt.x, tilt.y, tilt.z));
  }
}

TEST_F(KitParts, BarsAreRoundedByShapeAndTheVariantSwitchesFollowTheDesign) {
  struct Case {
    UIShapeDesign shape;
    // For the bar of height 80 used here, these are half, a quarter and an eighth of the height.
    float radius;
  } cases[] = {{UIShapeDesign::round, 40}, {UIShapeDesign::rounded, 20}, {UIShapeDesign::edge, 10}};
  for (const Case& c : cases) {
    Config::DesignSettings::uiShapeDesign = c.shape;
    GameObject* bar = GameObject::Create("Bar");
    bar->AddComponent<eng::RectTransform>()->sizeDelta = {300, 80};
    auto* corners = bar->AddComponent<eng::RoundedCorners>();
    bar->AddComponent<BarDesign>();
    // The corners are checked after a frame has run, as are the level bar's variants below.
    Step();
    EXPECT_FLOAT_EQ(corners->radius, c.radius);
  }

  for (UIColorDesign layout : {UIColorDesign::mono, UIColorDesign::inner, UIColorDesign::outer}) {
    Config::DesignSettings::uiColorDesign = layout;
    // Built without a BuildScope: the three objects are assigned after the component is added, and
    // the Step below lets it switch them.
    auto* variants = GameObject::Create("LevelBar")->AddComponent<LevelBarScript>();
    variants->mono = GameObject::Create("Mono");
    variants->inner = GameObject::Create("Inner");
    variants->outer = GameObject::Create("Outer");
    Step();
    EXPECT_EQ(variants->mono->activeSelf(), layout == UIColorDesign::mono);
    EXPECT_EQ(variants->inner->activeSelf(), layout == UIColorDesign::inner);
    EXPECT_EQ(variants->outer->activeSelf(), layout == UIColorDesign::outer);
  }

  for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
    Config::DesignSettings::version = edition;
    StandardAssets::LevelScript* caption = nullptr;
    {
      // The caption is checked without a Step, so its four objects must be assigned before the
      // scope closes.
      eng::BuildScope scope;
      caption = GameObject::Create("Caption")->AddComponent<StandardAssets::LevelScript>();
      caption->vandor = GameObject::Create("Vandor");
      caption->quillet = GameObject::Create("Quillet");
      caption->maro = GameObject::Create("Maro");
      caption->zephra = GameObject::Create("Zephra");
    }
    EXPECT_EQ(caption->vandor->activeSelf(), edition == Version::vandor);
    EXPECT_EQ(caption->quillet->activeSelf(), edition == Version::quillet);
    EXPECT_EQ(caption->maro->activeSelf(), edition == Version::maro);
    EXPECT_EQ(caption->zephra->activeSelf(), edition == Version::zephra);
  }
}

TEST_F(KitParts, TheTitleVersionAndSeeThroughImageApplyThemselves) {
  GameObject* title = GameObject::Create("Title");
  // Added before the title script, which writes into the Text as soon as it is added; no Step
  // comes before the check. The version text below follows the same order.
  auto* titleText = title->AddComponent<eng::Text>();
  title->AddComponent<GameTitleText>();
  EXPECT_EQ(titleText->text, "Quorvel");
  GameObject* version = GameObject::Create("Version");
  auto* versionText = version->AddComponent<eng::Text>();
  version->AddComponent<VersionsText>();
  EXPECT_EQ(versionText->text, "VERSION " + eng::Application::version);
  GameObject* veil = GameObject::Create("Veil");
  auto* image = veil->AddComponent<eng::Image>();
  veil->AddComponent<TransparentImageColor>();
  // Unlike the two texts, the image colour is checked after a frame.
  Step();
  // The colour and its alpha are separate settings, and the image combines them.
  EXPECT_EQ(image->color, Config::DesignSettings::transparentColor.WithAlpha(Config::DesignSettings::transparentAlpha));
}

TEST(SAColours, AColourGetsANewAlphaAndHsvInPercentGivesAColour) {
  // Replaces the alpha and leaves red, green and blue as they were.
  EXPECT_EQ(SA::GetColor(Color{0.2f, 0.4f, 0.6f, 1.0f}, 0.25f), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
  // Hue is in degrees, the rest in percent. Hue 120 is pure green; full saturation leaves red and
  // blue at 0, value 50 gives green 0.5, and alpha 25 becomes 0.25.
  const Color c = SA::GetColor(120, 100, 50, 25);
  EXPECT_NEAR(c.r, 0.0f, 1e-6f);
  EXPECT_NEAR(c.g, 0.5f, 1e-6f);
  EXPECT_NEAR(c.b, 0.0f, 1e-6f);
  EXPECT_NEAR(c.a, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace test
