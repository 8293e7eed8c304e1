// The score line: counts built steps and collected bricks; shown only when the build wants it.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class ScoreScript : public eng::Behaviour {
 public:
  static inline ScoreScript* scr = nullptr;

  eng::Text* scoreText = nullptr;
  int score = 0;
  eng::Animator* anim = nullptr;  // the label's animator; nothing plays on it yet

  void AddScore(int add);
  void ResetScore();
  // "SCORE: 25".
  void RefreshScore();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};
