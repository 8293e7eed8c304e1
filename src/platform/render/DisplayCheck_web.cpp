// A page always has its canvas to draw on.
#include "platform/render/GLContext.h"

namespace eng {

bool GLContext::DisplayAvailable() { return true; }

}  // namespace eng
