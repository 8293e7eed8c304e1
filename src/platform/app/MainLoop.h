// Hands the app's frames to the platform: a plain loop on the desktop; on the web the browser
// calls each frame from its animation timer, since a page must give control back after every
// frame to be drawn and to receive input.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct MainLoop {
  // One frame; false once the run is over.
  std::function<bool()> frame;
  // Waits out the rest of a frame, where the platform does not pace frames itself (the
  // desktop). A browser calls each frame on its display's beat and never calls this.
  std::function<void()> pace;
  // Called once after the last frame.
  std::function<void()> done;
  // The run's state as one line of JSON, for whoever watches the run (the page, on the web).
  std::function<std::string()> status;
};

// Runs loop.frame until it returns false, then loop.done. On the desktop this returns after
// done; on the web it never returns to its caller, which must keep what the frames use alive
// (locals of main stay alive there: the browser's loop takes over main's stack as it is).
void RunMainLoop(MainLoop loop);

}  // namespace eng
