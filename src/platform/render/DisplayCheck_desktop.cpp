// What a desktop says of its display: whether a window can open (X or Wayland is named in the
// environment), and the size of a window's drawable.
#include <SDL2/SDL.h>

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

void GLContext::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

}  // namespace eng
