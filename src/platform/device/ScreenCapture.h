// Screenshots: the last drawn frame as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eng {

class ScreenCapture {
 public:
  // Writes the frame being drawn to path once it is complete (at the end of this frame's
  // render phase). Does nothing when nothing renders (headless), with a warning.
  static void CaptureScreenshot(const std::string& path);

  // Reads the current framebuffer now: RGBA rows, top row first. Empty when headless.
  static std::vector<std::uint8_t> ReadPixels(int& width, int& height);

  // Writes RGBA rows (top row first) as an opaque PNG; false with a logged error on failure.
  static bool WritePNG(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

// Runs last in the render phase and writes the screenshots asked for this frame.
class ScreenCaptureSystem : public System {
 public:
  void Render() override;
  int renderOrder() const override { return 1000; }
  void Request(std::string path) { pending_.push_back(std::move(path)); }

 private:
  std::vector<std::string> pending_;
};

}  // namespace eng
