// Praise words and the fever banner: a random word, a random colour, the pop from the start.
#include "world/FeedbackScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {

// An entry drawn uniformly; null when there is none to draw.
template <class T>
const T* Pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

const std::vector<std::string>& PraiseWords() {
  static const std::vector<std::string> words = {"WONDERFUL!", "GOOD!",    "GREAT!",   "EXCELLENT!", "WOW!",
                                                 "NICE!",      "AWESOME!", "AMAZING!", "PERFECT!"};
  return words;
}

void FeedbackScript::Start() {
  scr = this;
  anim = gameObject()->GetComponent<eng::Animator>();
}

void FeedbackScript::OnDestroy() {
  // The next scene's label registers on its own first frame; until then, no stale pointer.
  if (scr == this) scr = nullptr;
}

void FeedbackScript::Play() {
  FeedbackScript* s = scr;
  if (!s) return;
  if (s->anim) s->anim->Play("Feedback", 0.0f);
  if (!s->txt) return;
  if (const std::string* word = Pick(s->str)) s->txt->text = *word;
  if (const eng::Color* c = Pick(s->colors)) s->txt->color = *c;
}

void FeverFeedbackScript::Start() {
  scr = this;
  anim = gameObject()->GetComponent<eng::Animator>();
}

void FeverFeedbackScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void FeverFeedbackScript::Play() {
  FeverFeedbackScript* s = scr;
  if (!s) return;
  if (s->anim) s->anim->Play("FeverFeedback", 0.0f);
  if (!s->txt) return;
  if (const eng::Color* c = Pick(s->colors)) s->txt->color = *c;
}

void RandomFeedBack::OnEnable() {
  auto* label = gameObject()->GetComponent<eng::Text>();
  const std::string* word = Pick(str);
  if (label && word) label->text = *word;
}
