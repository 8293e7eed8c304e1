// An SDL window (real, or SDL's offscreen driver with EGL) with an OpenGL ES 3.0 context
// and the GraphicsDevice that draws into it.
#pragma once

#include <memory>
#include <string>

#include "platform/render/GraphicsDevice.h"

struct SDL_Window;

namespace eng {

class GLContext {
 public:
  // Null with a reason in *error when the mode cannot open here. A window needs a display;
  // the offscreen mode needs Mesa's EGL, no X server.
  // The window's picture has one sample a pixel: the renderer draws the scene into a
  // multisampled picture of its own, as the quality settings ask at each frame.
  static std::unique_ptr<GLContext> Create(bool offscreen, int width, int height, const std::string& title,
                                           std::string* error);
  // True when a window could plausibly open: a display is named in the environment.
  static bool DisplayAvailable();

  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  SDL_Window* window() const { return window_; }
  bool offscreen() const { return offscreen_; }
  GraphicsDevice& device() { return *device_; }
  // Makes this context and its device the ones drawn with.
  void MakeCurrent();
  // Re-reads the drawable size after the window changed.
  void RefreshSize();
  // Starts the GPU side afresh after the context was lost and given back (a page's WebGL
  // context): every GPU object of the old one is gone; meshes and textures upload again when
  // next drawn. False, with the old device kept, when the new one cannot be made yet.
  bool RebuildDevice();
  // Shows the frame, with the vertical sync of QualitySettings::vSyncCount.
  void Swap();

 private:
  GLContext() = default;
  // The size of what is drawn into, in pixels: the window's drawable, or the page's canvas.
  void DrawableSize(int& w, int& h) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  int swapInterval_ = -1;  // the vertical sync in force; -1 before the first swap
  std::unique_ptr<GraphicsDevice> device_;
};

}  // namespace eng
