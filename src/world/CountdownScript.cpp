// The revive countdown, in real time because the game's own time stands still behind it.
#include "world/CountdownScript.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void CountdownScript::Start() { cd = 3; }

void CountdownScript::OnEnable() {
  bl = true;
  flTime = 0.0f;
  cd = 3;
  if (cg) cg->alpha = 1.0f;
  SetText();
}

void CountdownScript::SetText() {
  if (anim) anim->Play("Bounce");
  if (cd != 0) {
    if (txt) txt->text = std::to_string(cd);
    return;
  }
  bl = false;
  if (txt) txt->text = "GO!";
  eng::Time::timeScale = 1.0f;
}

void CountdownScript::Update() {
  const float dt = eng::Time::unscaledDeltaTime;
  if (bl) {
    flTime += dt;
    if (flTime >= 1.0f) {
      flTime = 0.0f;
      cd -= 1;
      SetText();
    }
    return;
  }
  if (!cg) return;
  cg->alpha = eng::Mathf::MoveTowards(cg->alpha, 0.0f, 2.0f * dt);
  // Faded out, the panel puts itself away, so that the next revive's activation starts a
  // fresh count. Left active it would stay invisible, and a second revive in the same level
  // would freeze the game with no countdown to end the pause.
  if (cg->alpha <= 0.0f) gameObject()->SetActive(false);
}
