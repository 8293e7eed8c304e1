// Scales a canvas with the screen: a reference resolution matched by width, by height,
// or in between, so the layout reads the same on every phone.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height; in between blends them logarithmically.
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // of the constant pixel size mode

  float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

}  // namespace eng
