// How much the renderer spends on a frame: vertical sync, multisampling, shadow map size.
// The game sets these once at start-up from its quality level; the renderer reads them.
#pragma once

namespace eng {

enum class ShadowResolution { Low, Medium, High, VeryHigh };

class QualitySettings {
 public:
  // Frames between buffer swaps: 0 swaps at once, 1 waits for every refresh of the display.
  // Applied at the next swap.
  static inline int vSyncCount = 0;
  // Samples per pixel of the picture the 3D scene is drawn into (0: none); the overlay
  // canvases go on after it is resolved. Applied at the next frame drawn.
  static inline int antiAliasing = 2;
  // The side of the main light's shadow map; applied at the next frame drawn.
  static inline ShadowResolution shadowResolution = ShadowResolution::High;

  static int ShadowMapSize(ShadowResolution r) {
    switch (r) {
      case ShadowResolution::Low: return 512;
      case ShadowResolution::Medium: return 1024;
      case ShadowResolution::High: return 2048;
      case ShadowResolution::VeryHigh: return 4096;
    }
    return 2048;
  }
};

}  // namespace eng
