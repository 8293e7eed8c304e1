// What a page says of its display: there is always its canvas to draw on, at the pixel size
// the page gave it (app/HostEvents_web.cpp caps it below the screen's full density).
#include <emscripten/html5.h>

#include "platform/render/GLContext.h"

namespace eng {

bool GLContext::DisplayAvailable() { return true; }

void GLContext::DrawableSize(int& w, int& h) const { emscripten_get_canvas_element_size("#canvas", &w, &h); }

}  // namespace eng
