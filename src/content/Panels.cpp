// The end panels, settings screens and menus of the four editions.
#include "content/Panels.h"

#include <cmath>
#include <string>

#include "content/EditionLooks.h"
#include "content/UiBuild.h"
#include "flow/Config.h"
#include "flow/GameScript.h"
#include "flow/StartCondition.h"
#include "flow/StaticObjects.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui_kit/AnimationPopup.h"
#include "ui_kit/Button.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/SetColor.h"
#include "world/ActivateNoThanks.h"
#include "world/CheckReward.h"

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

// A cut gem: a square turned on its corner with a lighter facet.
void GemIcon(Transform* parent, eng::Vector2 position, float size, eng::Color color) {
  GameObject* gem = UiObject("Gem", parent, position, {size, size});
  gem->transform().SetLocalEulerAngles({0, 0, 45});
  auto* body = gem->AddComponent<eng::Image>();
  body->color = color;
  body->SetCornerRadius(size * 0.12f);
  body->raycastTarget = false;
  eng::Color light = eng::Color::Lerp(color, eng::Color::white(), 0.55f);
  UiImage("Facet", &gem->transform(), {-size * 0.14f, size * 0.14f}, {size * 0.42f, size * 0.42f}, light, size * 0.06f);
}

// The card every panel stands on: an edge, a face and the dimmed world behind.
Transform* Card(GameObject* panel, const EditionLook& look, eng::Vector2 size, float y) {
  UiTapGuard(&panel->transform(), look.dim);
  GameObject* card = UiObject("Card", &panel->transform(), {0, y}, size);
  Pop(card);
  UiImage("Edge", &card->transform(), {0, -8}, size, look.cardEdge, look.cardRadius);
  UiImage("Face", &card->transform(), {0, 4}, {size.x - 16, size.y - 16}, look.card, look.cardRadius - 6);
  return &card->transform();
}

// The outcome line at the top of the card, in the three end panel layouts.
void OutcomeBar(Transform* card, const EditionLook& look, EndOutcome outcome, float y) {
  GameObject* holder = UiObject("LevelBar", card, {0, y}, {640, 120});
  auto* design = holder->AddComponent<LevelBarDesign>();
  design->endOutcome = outcome;

  design->bar = UiObject("Bar", &holder->transform(), {0, 0}, {660, 120});
  auto* barBack = UiImage("Back", &design->bar->transform(), {0, -8}, {660, 112}, eng::Color::white(), look.cardRadius * 0.5f);
  auto* barFront = UiImage("Front", &design->bar->transform(), {0, 2}, {644, 100}, eng::Color::white(), look.cardRadius * 0.45f);
  // The deeper two layers of the colour: white captions stay readable on grey too.
  auto* barColor = design->bar->AddComponent<SetColor>();
  barColor->background = {barBack};
  barColor->back = {barFront};
  design->endBarText.push_back(UiLabel("Text", &design->bar->transform(), {0, 2}, {620, 100}, "", 62, eng::Color::white(), true));

  design->round = UiObject("Round", &holder->transform(), {0, 0}, {520, 104});
  auto* pill = UiImage("Pill", &design->round->transform(), {0, 0}, {520, 104}, eng::Color::white(), 52);
  auto* pillColor = design->round->AddComponent<SetColor>();
  pillColor->back = {pill};
  design->endBarText.push_back(UiLabel("Text", &design->round->transform(), {0, 0}, {500, 100}, "", 54, eng::Color::white()));

  design->without = UiObject("Without", &holder->transform(), {0, -30}, {540, 100});
  eng::Text* plain = UiLabel("Text", &design->without->transform(), {0, 0}, {540, 100}, "", 64, look.ink);
  plain->resizeTextForBestFit = true;
  plain->resizeTextMinSize = 30;
  plain->resizeTextMaxSize = 64;
  design->endBarText.push_back(plain);
}

ButtonLook Big(UIColors color) { return {UIButtonSize::Large, color, 140.0f, 60.0f, false}; }

// The back arrow turned round: on to what comes next.
void PointForward(ButtonScript* button) {
  for (eng::GameObject* go : button->button.icons) go->transform().SetLocalEulerAngles({0, 0, 180});
}

}  // namespace

GameObject* BuildWinPanel(Transform* parent, Version edition, WinTexts& texts) {
  const EditionLook& look = LookOf(edition);
  GameObject* panel = UiFill(std::string("WinPanel_") + EditionName(edition), parent);
  Transform* card = Card(panel, look, {620, 780}, 20);
  OutcomeBar(card, look, EndOutcome::Win, 360);

  // The run's gems times the block's multiplier...
  GameObject* row = UiObject("Figures", card, {0, 150}, {560, 110});
  GemIcon(&row->transform(), {-175, 0}, 62, look.gem);
  texts.collectedCoinsText = UiLabel("Collected", &row->transform(), {-85, 0}, {130, 100}, "0", 74, look.ink);
  UiLabel("Times", &row->transform(), {25, 0}, {60, 100}, "x", 56, look.softInk);
  auto* multiplier = UiImage("Multiplier", &row->transform(), {150, 0}, {150, 96}, look.gem, 30);
  texts.multiplicatorText = UiLabel("Text", multiplier->transform(), {0, 0}, {140, 96}, "1x", 62, eng::Color::white(), true);

  // ...make the gems won, big.
  UiLabel("Won", card, {0, 40}, {560, 60}, "GEMS WON", 40, look.softInk);
  GameObject* sum = UiObject("Sum", card, {0, -70}, {560, 160});
  Pop(sum);
  GemIcon(&sum->transform(), {-120, 0}, 96, look.gem);
  texts.sumText = UiLabel("Text", &sum->transform(), {40, 0}, {300, 160}, "0", 140, look.ink, true);

  ButtonScript* next = UiButton(kContinueButton, card, {0, -270}, "CONTINUE",
                                WithVfx(WithIcon(Big(UIColors::green), UIIcon::Back), UIVFX::gloss),
                                [] { if (GameScript::scr) GameScript::scr->Option(); });
  PointForward(next);
  GameObject* cont = next->gameObject();
  // On the scaling part: the press squeezes the button itself.
  cont->transform().GetChild(0)->gameObject()->AddComponent<Breathe>()->amount = 0.035f;
  panel->SetActive(false);
  return panel;
}

GameObject* BuildLosePanel(Transform* parent, Version edition) {
  const EditionLook& look = LookOf(edition);
  GameObject* panel = UiFill(std::string("LosePanel_") + EditionName(edition), parent);
  Transform* card = Card(panel, look, {620, 780}, 20);
  OutcomeBar(card, look, EndOutcome::Lose, 360);

  UiLabel("Oops", card, {0, 180}, {560, 120}, "OUCH!", 110, look.ink, true);
  auto* progress = panel->AddComponent<RunProgressText>();
  progress->text = UiLabel("Progress", card, {0, 70}, {560, 60}, "", 44, look.softInk);

  auto* offer = panel->AddComponent<CheckReward>();
  offer->reward = UiButton(kReviveButton, card, {0, -110}, "REVIVE", WithVfx(WithIcon(Big(UIColors::gold), UIIcon::Ad), UIVFX::glow),
                           [] { if (GameScript::scr) GameScript::scr->OptionReward(); })->gameObject();
  UiLabel("Video", &offer->reward->transform(), {0, -95}, {400, 40}, "WATCH A VIDEO, KEEP GOING", 30, look.softInk);
  offer->retry = UiButton(kRetryButton, card, {0, -110}, "RETRY", WithIcon(Big(UIColors::blue), UIIcon::Restart),
                          [] { if (GameScript::scr) GameScript::scr->Option(); })->gameObject();

  auto* decline = panel->AddComponent<ActivateNoThanks>();
  ButtonLook quiet{UIButtonSize::Small, UIColors::grey, 100.0f, 40.0f, true};
  decline->nothanks = UiButton(kNoThanksButton, card, {0, -290}, "NO THANKS", quiet,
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
  UiLabel("Title", card, {0, 300}, {540, 100}, "SETTINGS", 84, look.ink, true);

  auto option = [settings](SettingsScript::Option o) {
    return [settings, o] { settings->ChangeOption(static_cast<int>(o)); };
  };
  if (edition == Version::vandor) {
    // Words beside the switches, which say ON or OFF.
    ButtonLook toggle{UIButtonSize::XSmall, UIColors::green, 110.0f, 50.0f, false};
    UiLabel("SoundLabel", card, {-140, 150}, {260, 100}, "SOUND", 60, look.ink);
    set.soundButton = UiButton("Sound", card, {140, 150}, "ON", toggle, option(SettingsScript::Option::Sound));
    UiLabel("HapticLabel", card, {-140, 10}, {260, 100}, "VIBRATION", 60, look.ink);
    set.hapticButton = UiButton("Haptic", card, {140, 10}, "ON", toggle, option(SettingsScript::Option::Haptic));
  } else {
    // Switches that name themselves; their colour says whether they are on.
    ButtonLook toggle{UIButtonSize::Large, UIColors::green, 120.0f, 54.0f, false};
    set.soundButton = UiButton("Sound", card, {0, 150}, "SOUND", WithIcon(toggle, UIIcon::Sound), option(SettingsScript::Option::Sound));
    set.hapticButton = UiButton("Haptic", card, {0, 10}, "VIBRATION", WithIcon(toggle, UIIcon::Haptic), option(SettingsScript::Option::Haptic));
  }
  ButtonLook link{UIButtonSize::Medium, UIColors::grey, 90.0f, 36.0f, true};
  UiButton("Privacy", card, {0, -120}, "PRIVACY POLICY", WithIcon(link, UIIcon::Lock, false), option(SettingsScript::Option::PrivacyPolicy));
  UiButton("Close", card, {0, -270}, "BACK", WithIcon({UIButtonSize::Medium, UIColors::blue, 120.0f, 54.0f, false}, UIIcon::Back),
           [] { if (StaticObjects::scr) StaticObjects::scr->OpenMenu(); });
  return set;
}

GameObject* BuildMenu(Transform* parent, Version edition) {
  const EditionLook& look = LookOf(edition);
  GameObject* menu = UiFill(std::string("Menu_") + EditionName(edition), parent);

  // The start hint near the bottom, where the thumb rests.
  GameObject* hint = UiObject("StartCondition", &menu->transform(), {0, -400}, {560, 120});
  hint->AddComponent<Breathe>();
  auto* start = hint->AddComponent<StartCondition>();
  start->image = UiImage("Backdrop", &hint->transform(), {0, 0}, {560, 120}, look.dim, 60);
  // Not styled by the design's shadow switch: over the bright track the hint always needs
  // its own shadow to read.
  GameObject* label = UiObject("Text", &hint->transform(), {0, 0}, {540, 110});
  start->text = label->AddComponent<eng::Text>();
  start->text->font = Resources::FontFor(look.font);
  start->text->fontSize = 76;
  start->text->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
  start->text->raycastTarget = false;
  auto* shadow = label->AddComponent<eng::Shadow>();
  shadow->effectColor = look.dim.WithAlpha(0.6f);
  shadow->effectDistance = {0, -6};

  // The settings button in the top corner, out of the way of the tap that starts.
  GameObject* corner = UiObject("Corner", &menu->transform(), {0, 0}, {0, 0});
  auto* cornerRect = corner->GetComponent<eng::RectTransform>();
  cornerRect->SetAnchors({0, 1}, {0, 1});
  UiButton("Settings", &corner->transform(), {130, -190}, "SETTINGS", WithIcon({UIButtonSize::Round, UIColors::grey, 90.0f, 40.0f, false}, UIIcon::Settings, false),
           [] { if (StaticObjects::scr) StaticObjects::scr->OpenSettings(); });
  return menu;
}

}  // namespace content
