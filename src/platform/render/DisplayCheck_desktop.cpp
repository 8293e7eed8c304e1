// Whether a desktop can open a window: X or Wayland is named in the environment.
#include <cstdlib>
#include <string>

#include "platform/render/GLContext.h"

namespace eng {

bool GLContext::DisplayAvailable() {
  // Asking SDL to open X or Wayland without a display is slow and noisy; the environment
  // answers at once. An explicit driver choice is left to SDL.
  if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && *d) return std::string(d) != "offscreen";
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace eng
