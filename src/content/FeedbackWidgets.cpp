// Builders of the feedback labels: big rounded capitals with a soft shadow, in bright colours.
#include "content/FeedbackWidgets.h"

#include <string>

#include "content/FeedbackAnimations.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;

// Hue is in degrees and the other two in percent, so Hsv(42, 90, 100) is a strong amber at full
// brightness.
Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

// Gives go its rectangle and places it relative to its parent, with z at 0. The rectangle is
// returned so that a caller can adjust it further, as the countdown panel does with Stretch.
eng::RectTransform* Element(GameObject* go, eng::Vector2 position, eng::Vector2 size) {
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->sizeDelta = size;
  go->transform().SetLocalPosition({position.x, position.y, 0});
  return rt;
}

// Puts the text and its shadow on go itself, so whatever moves, scales or fades that object
// carries both along. The builders call Element on the same object first.
eng::Text* Label(GameObject* go, const std::string& text, float size, Color color, eng::FontFace face) {
  auto* t = go->AddComponent<eng::Text>();
  t->text = text;
  t->font = eng::Font::Get(face);
  t->fontSize = size;
  t->color = color;
  t->alignment = eng::TextAnchor::MiddleCenter;
  // Text wider than its box runs past the edges instead of wrapping, so a long word or a growing
  // score stays on one line.
  t->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
  t->raycastTarget = false;  // feedback never eats a tap meant for building
  // A deep drop shadow in proportion to the size: bright letters read over the pale sky
  // as well as over the track.
  auto* shadow = go->AddComponent<eng::Shadow>();
  shadow->effectColor = Color{0.14f, 0.08f, 0.32f, 0.6f};
  // The offset points straight down and grows with the font: size 92 gives 6.44 units, size 240
  // gives 16.8.
  shadow->effectDistance = {0, -0.07f * size};
  return t;
}

}  // namespace

FeedbackScript* BuildPraiseWord(eng::Transform* parent) {
  GameObject* go = GameObject::Create("Feedback", parent);
  Element(go, {0, 170}, {680, 140});
  auto* group = go->AddComponent<eng::CanvasGroup>();
  group->blocksRaycasts = false;
  auto* anim = go->AddComponent<eng::Animator>();
  // Binding at alpha 0 hides the word at once, before any clip has played. It also supplies bone 0
  // and value 0, the two slots PraiseClip writes; without them the clip would run with no visible
  // effect.
  BindUiElement(*anim, go->transform(), group, 0.0f);
  anim->SetController(FeedbackController());
  auto* fb = go->AddComponent<FeedbackScript>();
  // The first praise word is only a starting text, unseen while the group's alpha is 0. The list
  // must hold at least one word for front() to be valid.
  fb->txt = Label(go, PraiseWords().front(), 92, Color::white(), eng::FontFace::HeavyGeometric);
  // Saturated colours that stand out against both the blue sky and the track.
  fb->colors = {Hsv(42, 90, 100), Hsv(24, 85, 100), Hsv(130, 75, 85), Hsv(325, 70, 100), Hsv(275, 60, 95)};
  return fb;
}

FeverFeedbackScript* BuildFeverBanner(eng::Transform* parent) {
  GameObject* go = GameObject::Create("FeverFeedback", parent);
  Element(go, {0, 400}, {680, 160});
  auto* group = go->AddComponent<eng::CanvasGroup>();
  group->blocksRaycasts = false;
  auto* anim = go->AddComponent<eng::Animator>();
  // The same slots as for the praise word, here driven by FeverClip, which also turns bone 0 for
  // the wobble.
  BindUiElement(*anim, go->transform(), group, 0.0f);
  anim->SetController(FeverFeedbackController());
  auto* fever = go->AddComponent<FeverFeedbackScript>();
  fever->txt = Label(go, "FEVER!", 120, Hsv(10, 80, 100), eng::FontFace::BubblyDisplay);
  // The first entry repeats the colour the label is built with; keep the two in step when changing
  // it.
  fever->colors = {Hsv(10, 80, 100), Hsv(330, 75, 100), Hsv(45, 90, 100)};
  return fever;
}

// Built on the first call and kept for the process, so its address stays valid for pools that hold
// it across scene loads.
const eng::Template& PlusOneTemplate() {
  static const eng::Template t{"Plus1", [](GameObject& root) {
                                 Element(&root, {0, 0}, {120, 70});
                                 auto* group = root.AddComponent<eng::CanvasGroup>();
                                 group->blocksRaycasts = false;
                                 Label(&root, "+1", 64, Hsv(34, 85, 100), eng::FontFace::HeavyGeometric);
                                 root.AddComponent<plusone>();
                                 root.SetActive(false);
                               }};
  return t;
}

Plus1* BuildPlusOnePool(eng::Transform* parent) {
  GameObject* go = GameObject::Create("Plus1", parent);
  // Just right of the figure as the game camera frames it.
  Element(go, {70, -60}, {10, 10});
  auto* pool = go->AddComponent<Plus1>();
  // The pool keeps a pointer, not a copy, which is why PlusOneTemplate has to return a lasting
  // object.
  pool->prefPlus1 = &PlusOneTemplate();
  return pool;
}

ScoreScript* BuildScoreLine(eng::Transform* parent) {
  GameObject* holder = GameObject::Create("Score", parent);
  // The reference canvas reaches 640 above its centre, so 540 lies 100 units short of the top
  // edge. The child then sits at the holder's origin, and moving the line means changing only this
  // position.
  Element(holder, {0, 540}, {600, 80});
  GameObject* go = GameObject::Create("ScoreText", &holder->transform());
  Element(go, {0, 0}, {600, 80});
  auto* score = go->AddComponent<ScoreScript>();
  score->scoreText = Label(go, "SCORE: 0", 54, Color::white(), eng::FontFace::HeavyGeometric);
  return score;
}

// Splits the work over two objects: the panel carries the script and the group that fades
// everything, while the number carries the animator, so a bounce scales the digit and leaves the
// full-screen panel alone.
CountdownScript* BuildCountdownPanel(eng::Transform* parent) {
  GameObject* panel = GameObject::Create("Countdown", parent);
  Element(panel, {0, 0}, {720, 1280})->Stretch();
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  group->blocksRaycasts = false;
  GameObject* number = GameObject::Create("Number", &panel->transform());
  Element(number, {0, 120}, {500, 300});
  auto* anim = number->AddComponent<eng::Animator>();
  // Without a group BindUiElement returns after adding the bone, so the 1.0 goes unused and no
  // clip touches alpha. The panel's group is handed to the script instead.
  BindUiElement(*anim, number->transform(), nullptr, 1.0f);
  anim->SetController(BounceController());
  auto* cd = panel->AddComponent<CountdownScript>();
  cd->txt = Label(number, "3", 240, Color::white(), eng::FontFace::HeavyGeometric);
  cd->anim = anim;
  cd->cg = group;
  // Switched off last, when the script already has its label, animator and group.
  panel->SetActive(false);
  return cd;
}

}  // namespace content
