// The countdown after a revive: 3, 2, 1 at one-second steps of real time, then "GO!", which
// lets the frozen game run again; then the panel fades out.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

class CountdownScript : public eng::Behaviour {
 public:
  float flTime = 0.0f;  // real seconds since the last number
  int cd = 3;
  bool bl = true;  // counting
  eng::Text* txt = nullptr;
  eng::Animator* anim = nullptr;  // plays "Bounce" on every number
  eng::CanvasGroup* cg = nullptr;

  // Shows cd, or "GO!" at 0 (and restores the time scale).
  void SetText();

  void Start() override;
  void OnEnable() override;
  void Update() override;
};
