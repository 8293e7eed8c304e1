// The score: counted always, its line shown only with Settings::scoreEnabled.
#include "world/ScoreScript.h"

#include <string>

#include "level/Settings.h"
#include "platform/core/GameObject.h"

// AddScore and ResetScore change the number and then rewrite the label through RefreshScore;
// without a label the number still counts.
void ScoreScript::Awake() {
  scr = this;
  anim = gameObject()->GetComponent<eng::Animator>();
}

void ScoreScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void ScoreScript::OnEnable() {
  // The switch acts on the parent, so whatever else sits under it shows or hides with the score.
  if (eng::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(Settings::scoreEnabled);
}

void ScoreScript::AddScore(int add) {
  score += add;
  RefreshScore();
}

void ScoreScript::ResetScore() {
  score = 0;
  RefreshScore();
}

void ScoreScript::RefreshScore() {
  if (scoreText) scoreText->text = "SCORE: " + std::to_string(score);
}
