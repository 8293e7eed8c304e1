// The small parts a styled button is made of besides its layers: the icon image, the gloss
// sweep and glow pulse effects (both in real time, so they run while the game is paused),
// and the marker of a layer variant that belongs to one colour layout.
#pragma once

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class Image;
}

// An icon image: shows the current edition's picture of its icon.
class IconScript : public eng::Behaviour {
 public:
  UIIcon uiIcon = UIIcon::Ad;
  UIShadow uiShadow = UIShadow::ShadowEnabled;
  eng::Image* image = nullptr;

  void Start() override;
  // Shows uiIcon's picture (nothing happens without a registered Resources; the image is
  // switched off when the set has no such picture) and, if withShadow, gives it the design's
  // drop shadow.
  void Init(UIIcon icon, bool withShadow);
};

// A shine that sweeps across the button from left to right, easing out, then starts over.
class vfxGloss : public eng::Behaviour {
 public:
  eng::Vector2 startPos, endPos;
  eng::Transform* tr = nullptr;
  bool startAnimate = false;
  // 0..1 along the sweep.
  float scalar = 0.0f;

  void Start() override;
  void LateUpdate() override;
  // A sweep from -xPos to +xPos, starting at the left.
  void SetStart(float xPos);
  // One frame of the sweep over dt seconds.
  void Step(float dt);
};

// A pulse of the image's colour between startColor and endColor and back, without end.
class vfxGlow : public eng::Behaviour {
 public:
  eng::Image* image = nullptr;
  eng::Color startColor, endColor;
  bool startAnimate = false;
  bool animateUp = true;
  float scalar = 0.0f;

  void Awake() override;
  void Update() override;
  // One frame of the pulse over dt seconds.
  void Step(float dt);
};

// Marks a child of a button's scaling part as the variant of one colour layout: the button
// shows it only in that layout.
class ButtonChild : public eng::Behaviour {
 public:
  UIColorDesign uiColorDesign = UIColorDesign::mono;
};
