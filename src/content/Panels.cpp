// The end panels, settings screens and menus of the four editions.
#include "content/Panels.h"

#include <cmath>
#include <string>

#include "ui_kit/EditionLooks.h"
#include "ui_kit/UiBuild.h"
#include "flow/Config.h"
#include "flow/GameScript.h"
#include "flow/StartCondition.h"
#include "flow/StaticObjects.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "content/ui/Currency.h"
#include "ui_kit/AnimationPopup.h"
#include "ui_kit/AnimationPopupList.h"
#include "ui_kit/ImageFadeIn.h"
#include "ui_kit/Button.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/ReadableText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/SetColor.h"
#include "ui_kit/TitleTexts.h"
#include "world/ActivateNoThanks.h"
#include "world/CheckReward.h"
#include "world/FeedbackScript.h"
#include "world/NoVideoNote.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Transform;

// The lose panel's line of how far the run got, read as the panel opens.
class RunProgressText : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void OnEnable() override {
    if (!text) return;
    const int percent = static_cast<int>(std::floor(Values::fillBar * 100.0f));
    text->text = std::to_string(percent) + "% OF THE WAY";
  }
};

// A slow breathing pulse in real time that invites the tap, around the scale it starts with.
class Breathe : public eng::Behaviour {
 public:
  float amount = 0.05f;
  float speed = 3.0f;
  void Start() override { base_ = transform()->localScale(); }
  void LateUpdate() override {
    const float s = 1.0f + amount * std::sin(eng::Time::unscaledTime * speed);
    transform()->SetLocalScale(base_ * s);
  }

 private:
  eng::Vector3 base_{1, 1, 1};
};

void Pop(GameObject* go) { go->AddComponent<AnimationPopup>(); }

// A panel's contents revealed group by group: each step is a holder that pops as it shows.
class Reveal {
 public:
  explicit Reveal(GameObject* panel) : list_(panel->AddComponent<AnimationPopupList>()) {}
  // A new group under parent, shown as the next step.
  Transform* Step(const char* name, Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    GameObject* holder = UiObject(name, parent, position, size);
    Add(holder);
    return &holder->transform();
  }
  // An existing object as the next step.
  void Add(GameObject* go) {
    Pop(go);
    list_->parentList.childList.push_back({{go}});
  }

 private:
  AnimationPopupList* list_;
};

void InkOn(eng::Text* text, eng::Image* plate, eng::Color ink) {
  auto* readable = text->gameObject()->AddComponent<ReadableText>();
  readable->plate = plate;
  readable->dark = ink;
}

// The outcome line at the top of the card, in the three end panel layouts.
GameObject* OutcomeBar(Transform* card, const EditionLook& look, EndOutcome outcome, float y) {
  GameObject* holder = UiObject("LevelBar", card, {0, y}, {640, 120});
  auto* design = holder->AddComponent<LevelBarDesign>();
  design->endOutcome = outcome;

  design->bar = UiObject("Bar", &holder->transform(), {0, 0}, {660, 120});
  auto* barBack = UiBar("Back", &design->bar->transform(), {0, -8}, {660, 112}, eng::Color::white());
  auto* barFront = UiBar("Front", &design->bar->transform(), {0, 2}, {644, 100}, eng::Color::white());
  // The deeper two layers of the colour: white captions stay readable on grey too.
  auto* barColor = design->bar->AddComponent<SetColor>();
  barColor->background = {barBack};
  barColor->back = {barFront};
  eng::Text* barText = UiLabel("Text", &design->bar->transform(), {0, 2}, {620, 100}, "", 62, eng::Color::white(), true);
  design->endBarText.push_back(barText);
  // Where the layers are light (maro's white bar), the words turn to the card's ink.
  InkOn(barText, barFront, look.ink);

  design->round = UiObject("Round", &holder->transform(), {0, 0}, {520, 104});
  auto* pill = UiImage("Pill", &design->round->transform(), {0, 0}, {520, 104}, eng::Color::white(), 52);
  auto* pillColor = design->round->AddComponent<SetColor>();
  pillColor->back = {pill};
  eng::Text* pillText = UiLabel("Text", &design->round->transform(), {0, 0}, {500, 100}, "", 54, eng::Color::white());
  design->endBarText.push_back(pillText);
  InkOn(pillText, pill, look.ink);

  design->without = UiObject("Without", &holder->transform(), {0, -10}, {540, 100});
  eng::Text* plain = UiLabel("Text", &design->without->transform(), {0, 0}, {540, 100}, "", 64, look.ink);
  plain->resizeTextForBestFit = true;
  plain->resizeTextMinSize = 30;
  plain->resizeTextMaxSize = 64;
  design->endBarText.push_back(plain);
  return holder;
}

ButtonLook Big(UIColors color) { return {UIButtonSize::Large, color, 140.0f, 60.0f, false}; }

// The back arrow turned round: on to what comes next.
void PointForward(ButtonScript* button) {
  for (eng::GameObject* go : button->button.icons) go->transform().SetLocalEulerAngles({0, 0, 180});
}

}  // namespace

// A stroke across a switch's icon, in the icon's colour with an edge of the ground's, hidden
// until the switch is off.
GameObject* OffMark(Transform* icon, float size, eng::Color color, eng::Color edge) {
  eng::Image* stroke = UiImage("Off", icon, {0, 0}, {size * 1.2f, size * 0.13f}, color, size * 0.065f);
  stroke->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, -45));
  auto* shadow = stroke->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = edge;
  shadow->effectDistance = {0, -size * 0.07f};
  stroke->gameObject()->SetActive(false);
  return stroke->gameObject();
}

GameObject* BuildWinPanel(Transform* parent, Version edition, WinTexts& texts) {
  const EditionLook& look = LookOf(edition);
  GameObject* panel = UiFill(std::string("WinPanel_") + EditionName(edition), parent);
  Transform* card = Card(panel, look, {620, 780}, 20);
  Reveal reveal(panel);
  reveal.Add(OutcomeBar(card, look, EndOutcome::Win, 360));

  // A word of praise, a different one each time the panel opens.
  Transform* praise = reveal.Step("Praise", card, {0, 252}, {560, 60});
  eng::Text* word = UiLabel("Text", praise, {0, 0}, {560, 60}, "", 54, look.gem, true);
  word->gameObject()->AddComponent<RandomFeedBack>();

  // The run's gems times the block's multiplier...
  Transform* row = reveal.Step("Figures", card, {0, 160}, {560, 110});
  CurrencyIcon(row, {-175, 0}, 86, look.gem);
  texts.collectedCoinsText = UiLabel("Collected", row, {-85, 0}, {130, 100}, "0", 74, look.ink);
  UiLabel("Times", row, {25, 0}, {60, 100}, "x", 56, look.softInk);
  // A figure like the gems beside it, in the gem's colour: a filled chip read as a button.
  GameObject* multiplier = UiObject("Multiplier", row, {150, 0}, {150, 96});
  texts.multiplicatorText = UiLabel("Text", &multiplier->transform(), {0, 0}, {150, 96}, "1x", 74, look.gem, true);

  // ...make the gems won, big.
  Transform* won = reveal.Step("Won", card, {0, -20}, {560, 240});
  UiLabel("Label", won, {0, 80}, {560, 60}, "GEMS WON", 40, look.softInk);
  GameObject* sum = UiObject("Sum", won, {0, -30}, {560, 160});
  CurrencyIcon(&sum->transform(), {-120, 0}, 134, look.gem);
  texts.sumText = UiLabel("Text", &sum->transform(), {40, 0}, {300, 160}, "0", 140, look.ink, true);

  Transform* action = reveal.Step("Action", card, {0, -270}, {400, 150});
  ButtonScript* next = UiButton(kContinueButton, action, {0, 0}, "CONTINUE",
                                WithVfx(WithIcon(Big(UIColors::green), UIIcon::Back), UIVFX::gloss),
                                [] { if (GameScript::scr) GameScript::scr->Option(); });
  PointForward(next);
  // On the scaling part: the press squeezes the button itself.
  next->transform()->GetChild(0)->gameObject()->AddComponent<Breathe>()->amount = 0.035f;
  panel->SetActive(false);
  return panel;
}

GameObject* BuildLosePanel(Transform* parent, Version edition) {
  const EditionLook& look = LookOf(edition);
  GameObject* panel = UiFill(std::string("LosePanel_") + EditionName(edition), parent);
  Transform* card = Card(panel, look, {620, 780}, 20);
  Reveal reveal(panel);
  reveal.Add(OutcomeBar(card, look, EndOutcome::Lose, 360));

  Transform* oops = reveal.Step("Oops", card, {0, 130}, {560, 240});
  UiLabel("Text", oops, {0, 50}, {560, 120}, "OUCH!", 110, look.ink, true);
  auto* progress = panel->AddComponent<RunProgressText>();
  progress->text = UiLabel("Progress", oops, {0, -60}, {560, 60}, "", 44, look.softInk);

  // The revive or the retry, whichever the advertisement allows; the holder pops, the
  // choice inside it is the panel's.
  Transform* offerStep = reveal.Step("Offer", card, {0, -110}, {420, 200});
  auto* offer = panel->AddComponent<CheckReward>();
  // A press answers at once: the video comes up, or the line under the button says none is there.
  auto* note = panel->AddComponent<NoVideoNote>();
  offer->reward = UiButton(kReviveButton, offerStep, {0, 0}, "REVIVE", WithVfx(WithIcon(Big(UIColors::gold), UIIcon::Ad), UIVFX::glow),
                           [note] {
                             note->RevivePressed();
                             if (GameScript::scr) GameScript::scr->OptionReward();
                           })->gameObject();
  note->text = UiLabel("Video", &offer->reward->transform(), {0, -95}, {400, 40}, note->offer, 30, look.softInk);
  offer->retry = UiButton(kRetryButton, offerStep, {0, 0}, "RETRY", WithIcon(Big(UIColors::blue), UIIcon::Restart),
                          [] { if (GameScript::scr) GameScript::scr->Option(); })->gameObject();

  Transform* declineStep = reveal.Step("Decline", card, {0, -290}, {300, 110});
  auto* decline = panel->AddComponent<ActivateNoThanks>();
  ButtonLook quiet{UIButtonSize::Small, UIColors::grey, 100.0f, 40.0f, true};
  decline->nothanks = UiButton(kNoThanksButton, declineStep, {0, 0}, "NO THANKS", quiet,
                               [] { if (GameScript::scr) GameScript::scr->Option(); })->gameObject();
  decline->nothanks->SetActive(false);
  panel->SetActive(false);
  return panel;
}

SettingsScript::Version BuildSettingsScreen(Transform* parent, Version edition, SettingsScript* settings) {
  const EditionLook& look = LookOf(edition);
  SettingsScript::Version set;
  set.settings = UiFill(std::string("Settings_") + EditionName(edition), parent);
  Transform* card = Card(set.settings, look, {600, 760}, 0);
  Reveal reveal(set.settings);
  UiLabel("Title", reveal.Step("Title", card, {0, 300}, {540, 100}), {0, 0}, {540, 100}, "SETTINGS", 84, look.ink, true);

  auto option = [settings](SettingsScript::Option o) {
    return [settings, o] { settings->ChangeOption(static_cast<int>(o)); };
  };
  Transform* sound = reveal.Step("SoundRow", card, {0, 150}, {540, 120});
  Transform* haptic = reveal.Step("HapticRow", card, {0, 10}, {540, 120});
  if (edition == Version::vandor) {
    // Words beside the switches, which say ON or OFF.
    ButtonLook toggle{UIButtonSize::XSmall, UIColors::green, 110.0f, 50.0f, false};
    // Each word with its icon before it.
    set.soundOff = OffMark(UiIcon(sound, {-238, 0}, 68, UIIcon::Sound, look.ink)->transform(), 68, look.ink, look.card);
    UiLabel("SoundLabel", sound, {-95, 0}, {220, 100}, "SOUND", 60, look.ink);
    set.soundButton = UiButton("Sound", sound, {140, 0}, "ON", toggle, option(SettingsScript::Option::Sound));
    set.hapticOff = OffMark(UiIcon(haptic, {-238, 0}, 68, UIIcon::Haptic, look.ink)->transform(), 68, look.ink, look.card);
    UiLabel("HapticLabel", haptic, {-95, 0}, {220, 100}, "VIBRATION", 60, look.ink);
    set.hapticButton = UiButton("Haptic", haptic, {140, 0}, "ON", toggle, option(SettingsScript::Option::Haptic));
  } else {
    // Switches that name themselves; their colour says whether they are on.
    ButtonLook toggle{UIButtonSize::Large, UIColors::green, 120.0f, 54.0f, false};
    set.soundButton = UiButton("Sound", sound, {0, 0}, "SOUND", WithIcon(toggle, UIIcon::Sound), option(SettingsScript::Option::Sound));
    set.hapticButton = UiButton("Haptic", haptic, {0, 0}, "VIBRATION", WithIcon(toggle, UIIcon::Haptic), option(SettingsScript::Option::Haptic));
    const eng::Color white = eng::Color::white(), shade = look.dim.WithAlpha(0.8f);
    set.soundOff = OffMark(&set.soundButton->button.icons.front()->transform(), 64, white, shade);
    set.hapticOff = OffMark(&set.hapticButton->button.icons.front()->transform(), 64, white, shade);
  }
  ButtonLook link{UIButtonSize::Medium, UIColors::grey, 90.0f, 36.0f, true};
  UiButton("Privacy", reveal.Step("PrivacyRow", card, {0, -120}, {400, 100}), {0, 0}, "PRIVACY POLICY",
           WithIcon(link, UIIcon::Lock, false), option(SettingsScript::Option::PrivacyPolicy));
  UiButton("Close", reveal.Step("CloseRow", card, {0, -270}, {400, 130}), {0, 0}, "BACK",
           WithIcon({UIButtonSize::Medium, UIColors::blue, 120.0f, 54.0f, false}, UIIcon::Back),
           [] { if (StaticObjects::scr) StaticObjects::scr->OpenMenu(); });
  return set;
}

GameObject* BuildMenu(Transform* parent, Version edition) {
  const EditionLook& look = LookOf(edition);
  GameObject* menu = UiFill(std::string("Menu_") + EditionName(edition), parent);
  // The layout's own column: as tall as the screen, as wide as the reference layout, so what
  // sits in its corners stays beside the rest on a landscape screen too.
  Transform* column = UiColumn(&menu->transform());

  // The title over the world, in the edition's face, as written; edged, as the world behind
  // it may be as pale as the desert's sand.
  eng::Text* title = UiTitle(column, {0, 330}, 132, look.font, eng::Color::white(), look.dim.WithAlpha(0.8f));
  UiOutline(title->gameObject(), look.dim.WithAlpha(0.55f), 3.0f);
  Pop(title->gameObject());

  // The start hint between the title and the runner, over the track ahead: clear of the
  // figure and its bricks, which stand where the thumb would rest.
  GameObject* hint = UiObject("StartCondition", column, {0, 90}, {560, 108});
  hint->AddComponent<Breathe>();
  auto* start = hint->AddComponent<StartCondition>();
  start->image = UiImage("Backdrop", &hint->transform(), {0, 0}, {560, 108}, look.dim, 54);
  start->image->gameObject()->AddComponent<TransparentImageColor>();
  // Not styled by the design's shadow switch: over the bright track the hint always needs
  // its own shadow to read.
  GameObject* label = UiObject("Text", &hint->transform(), {0, 0}, {540, 100});
  start->text = label->AddComponent<eng::Text>();
  start->text->font = Resources::FontFor(look.font);
  start->text->fontSize = 76;
  start->text->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
  start->text->raycastTarget = false;
  auto* shadow = label->AddComponent<eng::Shadow>();
  shadow->effectColor = look.dim.WithAlpha(0.6f);
  shadow->effectDistance = {0, -6};

  // The version, small, at the foot of the column.
  UiVersion(column, eng::Color::white().WithAlpha(0.8f));

  // The settings button in the column's top corner, out of the way of the tap that starts.
  GameObject* corner = UiObject("Corner", column, {0, 0}, {0, 0});
  corner->GetComponent<eng::RectTransform>()->SetAnchors({0, 1}, {0, 1});
  UiButton("Settings", &corner->transform(), {80, -105}, "SETTINGS",
           WithIcon({UIButtonSize::Round, UIColors::grey, 90.0f, 40.0f, false}, UIIcon::Settings, false),
           [] { if (StaticObjects::scr) StaticObjects::scr->OpenSettings(); });
  return menu;
}

}  // namespace content
