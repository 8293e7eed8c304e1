// A full-screen backdrop that fades in (in real time) whenever it is enabled, with what is
// under it. It covers the screen again whenever the window changes shape.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {
class CanvasGroup;
}

class ImageFadeIn : public eng::Behaviour {
 public:
  eng::CanvasGroup* canvasGroup = nullptr;
  bool animationStart = false;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Cover();
  eng::Vector2 covered_{};  // the size last given, so an unchanged screen costs no layout
};
