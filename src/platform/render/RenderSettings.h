// Scene-wide lighting and fog: a flat ambient colour and linear fog by the depth along the view.
#pragma once

#include "platform/math/Color.h"

namespace eng {

enum class FogMode { Linear };
// How the ambient light is made: one flat colour is all this renderer has.
enum class AmbientMode { Flat };

class RenderSettings {
 public:
  static inline Color ambientLight{0.45f, 0.47f, 0.55f, 1.0f};
  static inline AmbientMode ambientMode = AmbientMode::Flat;
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::Linear;
  static inline Color fogColor{0.75f, 0.85f, 1.0f, 1.0f};
  static inline float fogStartDistance = 30.0f;
  static inline float fogEndDistance = 120.0f;
  // Shadows are drawn up to this distance from the camera.
  static inline float shadowDistance = 60.0f;

  static void Reset() {
    ambientLight = {0.45f, 0.47f, 0.55f, 1.0f};
    ambientMode = AmbientMode::Flat;
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.75f, 0.85f, 1.0f, 1.0f};
    fogStartDistance = 30.0f;
    fogEndDistance = 120.0f;
    shadowDistance = 60.0f;
  }
};

}  // namespace eng
