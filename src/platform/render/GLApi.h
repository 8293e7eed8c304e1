// The OpenGL ES 3.0 entry points: libepoxy's on the desktop, the browser's WebGL 2 on the web.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
