// The first level's prompts: when they come, what they say, and how they look.
#include "content/FirstLevelHints.h"

#include <algorithm>
#include <cmath>

#include "ui_kit/EditionLooks.h"
#include "ui_kit/UiBuild.h"
#include "flow/Config.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "player/PlayerScript.h"

namespace content {

using HoldFor = Autopilot::HoldFor;

bool& FirstLevelHints::Learned(HoldFor what) { return what == HoldFor::Gap ? heldOverGap : heldOverWall; }

void FirstLevelHints::Update() {
  const bool running = SA::Hide::isGame && PlayerScript::scr;
  // The ring may first fill in a later level: it is explained wherever that happens.
  if (running) ExplainFever();
  if (running && Values::currentLevel == 0) {
    Teach();
    return;
  }
  Show(Step::None);
  teaching_ = HoldFor::Nothing;
}

// HOLD when a wall or gap not yet learned comes into reach; RELEASE once over it, while the
// finger is still down; learned when the finger comes up over it. A lesson the run walked past
// (a trampoline took the figure over, or it died) is given again at the next one.
void FirstLevelHints::Teach() {
  // Both learned: no more looking ahead.
  if (teaching_ == HoldFor::Nothing && heldOverWall && heldOverGap) return Show(Step::None);
  const float speed = GameManager::scr ? GameManager::scr->followerSpeed : 6.0f;
  const HoldFor why = eyes_.WhyHold(reactionSeconds * speed);
  const bool down = eng::Input::GetMouseButton(0);
  const bool danger = why == HoldFor::Wall || why == HoldFor::Gap || why == HoldFor::Landing;
  if (teaching_ == HoldFor::Nothing) {
    if ((why != HoldFor::Wall && why != HoldFor::Gap) || Learned(why)) return Show(Step::None);
    teaching_ = why;
    fingerWasDown_ = false;
  }
  fingerWasDown_ = fingerWasDown_ || down;
  if (danger) return Show(Step::Hold);
  if (down) return Show(Step::Release);
  // Safe ground again: the finger came up over it (learned), or it never went down.
  if (fingerWasDown_) Learned(teaching_) = true;
  teaching_ = HoldFor::Nothing;
  Show(Step::None);
}

void FirstLevelHints::ExplainFever() {
  const bool fever = PlayerScript::scr->hasMagnetPower();
  if (fever && !feverWas_ && !feverExplained) {
    feverExplained = true;
    feverShownFor_ = 0.0f;
  }
  feverWas_ = fever;
}

const char* FirstLevelHints::shown() const {
  return step_ == Step::Hold ? "HOLD" : step_ == Step::Release ? "RELEASE" : "";
}

void FirstLevelHints::Show(Step step) {
  if (step == step_) return;
  step_ = step;
  if (prompt) prompt->alpha = step == Step::None ? 0.0f : 1.0f;
  if (word) word->text = step == Step::Release ? "RELEASE" : "HOLD";
}

// The hand presses and the ripple under its fingertip swells while it says HOLD; it lifts off
// for RELEASE. The fever line fades out at its end. Real time: the prompts run as the menu's do.
void FirstLevelHints::LateUpdate() {
  const float t = eng::Time::unscaledTime;
  if (hand && ripple) {
    const float press = step_ == Step::Hold ? 0.5f + 0.5f * std::sin(t * 6.0f) : 0.0f;
    const float lift = step_ == Step::Release ? 26.0f + 8.0f * std::sin(t * 6.0f) : 0.0f;
    hand->SetLocalPosition({0, lift - 14.0f * press, 0});
    const float swell = step_ == Step::Hold ? 0.7f + 0.5f * press : 0.0f;
    ripple->SetLocalScale({swell, swell, 1});
  }
  if (!feverNote) return;
  if (feverShownFor_ < 0.0f) {
    feverNote->alpha = 0.0f;
    return;
  }
  feverShownFor_ += eng::Time::unscaledDeltaTime;
  const float left = feverSeconds - feverShownFor_;
  feverNote->alpha = std::clamp(left / 0.5f, 0.0f, 1.0f);
  if (left <= 0.0f) feverShownFor_ = -1.0f;
}

namespace {

using eng::GameObject;
using eng::Transform;

// A hand seen from the back, index finger down on the screen: a palm, three curled fingers,
// a thumb, the pointing finger, in white with a drop of the edition's dim colour under it.
Transform* BuildHand(Transform* parent, eng::Color outline) {
  GameObject* hand = UiObject("Hand", parent, {0, 0}, {160, 200});
  Transform* t = &hand->transform();
  const eng::Color skin = eng::Color::white();
  auto part = [&](const char* name, eng::Vector2 at, eng::Vector2 size, float turn) {
    eng::Image* img = UiImage(name, t, at, size, skin, std::min(size.x, size.y) * 0.5f);
    img->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, turn));
    auto* edge = img->gameObject()->AddComponent<eng::Shadow>();
    edge->effectColor = outline;
    edge->effectDistance = {4, -5};
  };
  part("Finger", {-6, 40}, {36, 110}, 0);
  part("Palm", {10, -38}, {96, 92}, 0);
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    part("Knuckle", {12.0f + 22.0f * k, 4.0f - 4.0f * k}, {28, 48}, -10);
  }
  part("Thumb", {-40, -26}, {32, 70}, 40);
  return t;
}

}  // namespace

FirstLevelHints* BuildFirstLevelHints(Transform* column) {
  const EditionLook& look = LookOf(Config::DesignSettings::version);
  GameObject* root = UiObject("FirstLevelHints", column, {0, 0}, {720, 0});
  root->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 1});
  auto* hints = root->AddComponent<FirstLevelHints>();

  // Over the track ahead of the figure, below the level bar: the finger is on its way there.
  GameObject* prompt = UiObject("Prompt", &root->transform(), {-10, 120}, {560, 300});
  hints->prompt = prompt->AddComponent<eng::CanvasGroup>();
  hints->prompt->alpha = 0.0f;
  hints->prompt->blocksRaycasts = false;
  eng::Image* ring = UiImage("Ripple", &prompt->transform(), {-150, -40}, {120, 120}, look.dim.WithAlpha(0.35f), 60);
  hints->ripple = ring->transform();
  GameObject* handAt = UiObject("HandAt", &prompt->transform(), {-144, 40}, {0, 0});
  hints->hand = BuildHand(&handAt->transform(), look.dim);

  eng::Image* pill = UiImage("Backdrop", &prompt->transform(), {110, 10}, {420, 130}, look.dim.WithAlpha(0.55f), 65);
  hints->word = UiLabel("Word", pill->transform(), {10, 0}, {400, 120}, "HOLD", 84, eng::Color::white());
  auto* shadow = hints->word->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = look.dim.WithAlpha(0.7f);
  shadow->effectDistance = {0, -6};

  // Beside the fever ring (top left of the column), the first time it fills.
  GameObject* note = UiObject("FeverNote", &root->transform(), {0, 0}, {440, 120});
  auto* noteRt = note->GetComponent<eng::RectTransform>();
  noteRt->SetAnchors({0, 1}, {0, 1});
  note->transform().SetLocalPosition({390, -540, 0});
  hints->feverNote = note->AddComponent<eng::CanvasGroup>();
  hints->feverNote->alpha = 0.0f;
  hints->feverNote->blocksRaycasts = false;
  eng::Image* notePill = UiImage("Backdrop", &note->transform(), {0, 0}, {440, 120}, look.dim.WithAlpha(0.6f), 40);
  UiLabel("Text", notePill->transform(), {0, 18}, {420, 50}, "FULL RING: FEVER!", 44, eng::Color::white(), true);
  UiLabel("More", notePill->transform(), {0, -28}, {420, 40}, "BRICKS AND GEMS FLY TO YOU", 30, eng::Color::white(), true);
  return hints;
}

}  // namespace content
