// Praise for the player: the word after a long staircase, the fever banner, and a label
// that picks a praise word of its own whenever it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

// The praise words, in the order designers see them.
const std::vector<std::string>& PraiseWords();

// The praise word after a staircase of 15 steps or more.
class FeedbackScript : public eng::Behaviour {
 public:
  static inline FeedbackScript* scr = nullptr;

  eng::Text* txt = nullptr;
  eng::Animator* anim = nullptr;
  std::vector<std::string> str = PraiseWords();
  std::vector<eng::Color> colors;

  // Pops a random word in a random colour. Before the label has registered (its first
  // frame), or with nothing to pick from, there is nothing to show and nothing happens.
  static void Play();

  void Start() override;
  void OnDestroy() override;
};

// The banner that announces fever or magnet power; its text is the designer's.
class FeverFeedbackScript : public eng::Behaviour {
 public:
  static inline FeverFeedbackScript* scr = nullptr;

  eng::Text* txt = nullptr;
  eng::Animator* anim = nullptr;
  std::vector<eng::Color> colors;

  static void Play();

  void Start() override;
  void OnDestroy() override;
};

// A label that shows a random praise word each time it appears (on the win panel).
class RandomFeedBack : public eng::Behaviour {
 public:
  std::vector<std::string> str = PraiseWords();

  void OnEnable() override;
};
