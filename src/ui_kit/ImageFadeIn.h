// A full-screen backdrop that fades in (in real time) whenever it is enabled, with what is
// under it.
#pragma once

#include "platform/core/Behaviour.h"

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
};
