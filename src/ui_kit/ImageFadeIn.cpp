// The backdrop's fade.
#include "ui_kit/ImageFadeIn.h"

#include <algorithm>

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void ImageFadeIn::Awake() {
  canvasGroup = gameObject()->GetComponent<eng::CanvasGroup>();
  Cover();
}

void ImageFadeIn::Cover() {
  // Twice the screen, so it covers it from wherever it stands. Counted in pixels alone that
  // falls short on a small window, where a canvas unit is less than a pixel: the canvas's
  // own size is the floor.
  eng::Vector2 cover{static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)};
  if (auto* canvas = gameObject()->GetComponentInParent<eng::Canvas>()) {
    const eng::Vector2 units = canvas->size();
    cover = {std::max(cover.x, units.x), std::max(cover.y, units.y)};
  }
  cover = cover * 2.0f;
  if (cover.x == covered_.x && cover.y == covered_.y) return;
  covered_ = cover;
  if (auto* rt = gameObject()->GetComponent<eng::RectTransform>()) rt->SetSize(cover);
}

void ImageFadeIn::OnEnable() {
  if (!Config::AnimationSettings::animationFadeInOn || !canvasGroup) return;
  canvasGroup->alpha = 0.0f;
  animationStart = true;
}

void ImageFadeIn::LateUpdate() {
  Cover();
  if (!animationStart || !canvasGroup) return;
  canvasGroup->alpha = eng::Mathf::MoveTowards(canvasGroup->alpha, 1.0f, eng::Time::unscaledDeltaTime * Config::AnimationSettings::fadeInSpeed);
}
