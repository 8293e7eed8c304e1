// The full-screen fade of a scene: it opens every scene from opaque and covers the screen
// before a scene change, catching every tap while the screen is covered.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace eng {
class Image;
}

class Fade : public eng::Behaviour {
 public:
  // The fade of the current scene.
  static inline Fade* scr = nullptr;

  eng::Image* image = nullptr;
  // The colour being animated; red, green and blue are the image's as built.
  eng::Color color;
  // True while fading from opaque to clear.
  bool fadeTo0 = false;
  // Runs once the screen is opaque (the scene change), then loses its run-time listeners.
  eng::Event<> fadeEvent;
  bool animate = false;
  float alpha = 1.0f;

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // true: from opaque to clear; false: from clear to opaque.
  void StartFade(bool fade);
  // A fade to opaque has started (or is done) and its scene change is on its way.
  bool covering() const { return !fadeTo0; }

 private:
  void SetAlpha(float a);
  // The fade has reached its end: clear (taps go through again) or opaque (the change runs).
  void Finish();
};
