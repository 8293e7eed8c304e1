// The scale factor of a canvas for a screen size.
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w / rw, h / rh);
    case ScreenMatchMode::Shrink: return std::max(w / rw, h / rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending in log space makes 0.5 the geometric mean, fair to both axes.
      float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      float logW = std::log2(w / rw), logH = std::log2(h / rh);
      return std::exp2(logW + (logH - logW) * m);
    }
  }
}

}  // namespace eng
