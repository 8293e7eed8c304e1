// Answering X errors about a window that is gone.
#include "platform/app/X11WindowGuard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#ifdef QUORVEL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace eng {

#ifdef QUORVEL_HAVE_X11
namespace {

// Xlib calls the handler on the main thread, from inside the X call that read the error.
unsigned long watched = 0;
bool gone = false;
XErrorHandler previous = nullptr;

int OnXError(Display* display, XErrorEvent* e) {
  // An error about our window means it was destroyed under us; after that, every error is
  // the rest of the GL work and the shutdown meeting the same absence.
  if (watched != 0 && (gone || e->resourceid == watched)) {
    gone = true;
    return 0;
  }
  return previous ? previous(display, e) : 0;
}

}  // namespace

void GuardX11Errors() {
  // Every other error goes on to the handler that was there (Xlib's, which reports and exits).
  XErrorHandler before = XSetErrorHandler(OnXError);
  if (before != OnXError) previous = before;
}

void WatchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  gone = false;
}

bool X11WindowGone() { return gone; }

#else

void GuardX11Errors() {}
void WatchX11Window(SDL_Window*) {}
bool X11WindowGone() { return false; }

#endif

}  // namespace eng
