// A window destroyed from outside (a window manager's kill, `xdotool windowclose`) must end
// the game like a closed window, with the exit line and the progress saved. Xlib's default
// handler instead exits the process on the first error about the vanished window (the next
// frame's swap). On X11 we answer those errors ourselves and report the window gone; on other
// platforms this does nothing.
#pragma once

struct SDL_Window;

namespace eng {

// Puts our X error handler in place. Call before SDL opens its video: SDL keeps the handler it
// found and puts it back when it shuts its video down, and the errors about a destroyed
// window may only arrive then, as it destroys the window a second time.
void GuardX11Errors();
// Starts watching the window. Call after the window and its GL context exist.
void WatchX11Window(SDL_Window* window);
// True once the watched window has been destroyed from outside.
bool X11WindowGone();

}  // namespace eng
