// The display backend: an SDL window, or SDL's offscreen driver, with an OpenGL ES 3
// context; window events become input, and frames can be saved as screenshots.
#pragma once

#include <memory>

#include "platform/app/App.h"

namespace eng {

// Makes the backend for a mode, or null when that mode cannot open here (no display for
// a window; no EGL for offscreen).
std::unique_ptr<VideoBackend> CreateSdlVideo(RunMode mode, const AppOptions& options);

// Registers CreateSdlVideo with the app.
void InstallSdlVideo();

}  // namespace eng
