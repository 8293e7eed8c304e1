// The multisampled scene picture and its resolve into the window.
#include "platform/render/SceneTarget.h"

#include <algorithm>

namespace eng {
namespace {

// The resolve copies between pictures of one format, so the scene's colour takes the
// window's: with alpha or without (a browser page's canvas may have none).
GLenum WindowColorFormat() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alphaBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
  return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = actualSamples_ = 0;
}

void SceneTarget::Begin(int width, int height, int samples) {
  if (samples > 0 && maxSamples_ < 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  samples = std::min(samples, static_cast<int>(maxSamples_));
  const bool fits = fbo_ && width == width_ && height == height_ && samples == samples_;
  if (samples > 0 && samples != refused_ && (fits || Make(width, height, samples))) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return;
  }
  if (fbo_) Release();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool SceneTarget::Make(int width, int height, int samples) {
  Release();
  const GLenum format = WindowColorFormat();
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Refused here: the scene goes without anti-aliasing rather than without a picture, and
    // the same count is not tried again every frame.
    Release();
    refused_ = samples;
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGetIntegerv(GL_SAMPLES, &actualSamples_);
  return true;
}

void SceneTarget::Resolve() {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Nothing reads the samples again: a tiled phone GPU need not write them back to memory.
  const GLenum done[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, done);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
