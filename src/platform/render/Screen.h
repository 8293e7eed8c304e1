// The size of the screen in pixels. The app sets it from the window (or --size when there
// is none), so layout, cameras and ray-casts agree in every run mode, headless included.
#pragma once

namespace eng {

class Screen {
 public:
  static inline int width = 405;
  static inline int height = 720;
  // Pixels at the bottom of the screen taken by something that is not the game's (a banner
  // ad). Canvases keep clear of them unless told to cover the whole screen.
  static inline int bottomInset = 0;

  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
  static float aspect() { return static_cast<float>(width) / static_cast<float>(height); }
};

}  // namespace eng
