// The desktop's main loop: frames back to back (a window's swap waits for the display).
#include "platform/app/MainLoop.h"

namespace eng {

void RunMainLoop(MainLoop loop) {
  while (loop.frame()) {
  }
  loop.done();
}

}  // namespace eng
