// The browser's main loop: one frame per animation frame, the run's state readable by the page.
#include "platform/app/MainLoop.h"

#include <emscripten/emscripten.h>

namespace eng {
namespace {

MainLoop& Running() {
  static MainLoop loop;
  return loop;
}

// The page may look in before and after every frame: its tests place touches at exact frames,
// its benchmark times the frame's work.
EM_JS(void, BeforeFrame, (), {
  if (Module.beforeFrame) Module.beforeFrame();
});
EM_JS(void, AfterFrame, (), {
  if (Module.afterFrame) Module.afterFrame();
});

void OneFrame() {
  BeforeFrame();
  const bool more = Running().frame();
  AfterFrame();
  if (more) return;
  emscripten_cancel_main_loop();
  Running().done();
}

}  // namespace

void RunMainLoop(MainLoop loop) {
  Running() = std::move(loop);
  // 0: the browser's own frame rate (requestAnimationFrame); 1: main stops here for good.
  emscripten_set_main_loop(OneFrame, 0, 1);
}

}  // namespace eng

// The page (and the browser test) reads the game's state through this: one line of JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvel_status() {
  static std::string line;
  line = eng::Running().status ? eng::Running().status() : std::string("{}");
  return line.c_str();
}
