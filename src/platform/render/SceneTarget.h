// The picture the 3D scene is drawn into: a multisampled framebuffer of the renderer's own
// while the quality asks for anti-aliasing, resolved into the window's single-sample picture
// before the overlay canvases go on top (their shapes and texts smooth their own edges).
// Without anti-aliasing the scene draws straight into the window.
#pragma once

#include "platform/render/GLApi.h"

namespace eng {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Makes the target fit this frame (width x height pixels, samples per pixel, 0 for none),
  // remaking its storage only when one of them changed, and binds it for drawing.
  void Begin(int width, int height, int samples);
  // The framebuffer the scene draws into this frame (0: the window's own).
  GLuint framebuffer() const { return fbo_; }
  // Samples per pixel of the picture the scene is drawn into, as the driver made it (it may
  // round a count up to one it offers).
  int samples() const { return actualSamples_; }
  // Resolves the scene into the window's picture and binds that for what is drawn next.
  void Resolve();
  // Frees the storage; the next Begin makes it again.
  void Release();

 private:
  // New storage of this size and samples; false (and none) when the driver refuses it.
  bool Make(int width, int height, int samples);

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  GLint actualSamples_ = 0;
  GLint maxSamples_ = -1;  // the most the driver offers, asked once
  int refused_ = 0;        // a count the driver would not make a complete picture of
};

}  // namespace eng
