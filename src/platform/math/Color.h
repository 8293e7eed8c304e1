// RGBA colours with float channels 0..1, and the HSV conversion design tables are written in.
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

namespace eng {

// Holds a colour as four plain floats and does arithmetic on it channel by channel, alpha
// included. Nothing clamps the channels, so sums and differences may leave 0..1 and stay there
// until a caller limits them. HSVToRGB and RGBToHSV are inverses for opaque colours with channels
// in 0..1, up to rounding, and FromHSVDegrees only rescales its arguments before handing them to
// HSVToRGB.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Alpha scales too: white * 0.5 is half transparent as well as grey. Follow with WithAlpha to
  // keep a chosen alpha.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  bool operator==(Color o) const {
    return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
           std::fabs(a - o.a) < 1e-5f;
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return x + (y - x) * t;
  }

  // h, s, v each 0..1 (hue as a fraction of the full turn); alpha 1.
  static Color HSVToRGB(float h, float s, float v) {
    // Wraps hue to one turn, so -0.25 becomes 0.75 and 1 becomes 0.
    h = h - std::floor(h);
    float i = std::floor(h * 6.0f);
    float f = h * 6.0f - i;
    float p = v * (1.0f - s), q = v * (1.0f - f * s), t = v * (1.0f - (1.0f - f) * s);
    // The sector picks which channels get v, the low p and the ramp q or t. Hue 0.25 with s = v =
    // 1 gives i = 1, f = 0.5, p = 0, q = 0.5, hence (0.5, 1, 0). The modulo covers a tiny negative
    // hue that rounds up to 1 when wrapped, making i 6.
    switch (static_cast<int>(i) % 6) {
      case 0: return {v, t, p};
      case 1: return {q, v, p};
      case 2: return {p, v, t};
      case 3: return {p, q, v};
      case 4: return {t, p, v};
      default: return {v, p, q};
    }
  }
  // Hue in degrees, saturation and value in percent, as design tables give them.
  static Color FromHSVDegrees(float hDeg, float sPct, float vPct) { return HSVToRGB(hDeg / 360.0f, sPct / 100.0f, vPct / 100.0f); }

  static void RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::fmax(c.r, std::fmax(c.g, c.b)), mn = std::fmin(c.r, std::fmin(c.g, c.b));
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue; returning 0 here also avoids dividing by a zero d.
    if (d <= 0) { h = 0; return; }
    // The added 6 keeps hue from going negative: magenta (1, 0, 1) gives -1 + 6 = 5, then 5/6.
    if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
  }
};

}  // namespace eng
