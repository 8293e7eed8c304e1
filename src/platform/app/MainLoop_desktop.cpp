// The desktop's main loop: one frame after the other, each paced by the app.
#include "platform/app/MainLoop.h"

namespace eng {

void RunMainLoop(MainLoop loop) {
  while (loop.frame()) loop.pace();
  loop.done();
}

}  // namespace eng
