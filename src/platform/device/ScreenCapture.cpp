// PNG screenshots through stb_image_write.
#include "platform/device/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"

namespace eng {

// Takes screenshots in two steps: a request only queues its path, and the system's Render later
// reads the framebuffer and writes the files. ReadPixels and WritePNG can also be called directly,
// without the queue.
void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (!GraphicsDevice::Current()) {
    Log::Warning("screenshot " + path + " skipped: nothing is rendered in this mode");
    return;
  }
  World::Current().GetSystem<ScreenCaptureSystem>().Request(path);
}

std::vector<std::uint8_t> ScreenCapture::ReadPixels(int& width, int& height) {
  GraphicsDevice* dev = GraphicsDevice::Current();
  if (!dev) {
    width = height = 0;
    return {};
  }
  width = dev->width();
  height = dev->height();
  return dev->ReadPixels();
}

bool ScreenCapture::WritePNG(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    Log::Error("screenshot " + path + ": no pixels");
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // The framebuffer's alpha is whatever blending left; a screenshot is opaque.
  std::vector<std::uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  // Encoded in memory, then written only as a regular file of its own: a link or a FIFO in
  // the picture's place is refused, never written through or waited on.
  std::string png;
  auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  std::string error;
  if (!stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4)) {
    Log::Error("screenshot " + path + ": cannot encode the picture");
    return false;
  }
  if (!WriteOwnFile(path, png, error)) {
    Log::Error("screenshot " + path + ": cannot write the file: it " + error);
    return false;
  }
  return true;
}

void ScreenCaptureSystem::Render() {
  // Leaves early so that frames without a request don't pay for reading pixels back.
  if (pending_.empty()) return;
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = ScreenCapture::ReadPixels(w, h);
  // All paths queued this frame share the one read.
  for (const std::string& p : pending_)
    if (!pixels.empty()) ScreenCapture::WritePNG(p, w, h, pixels);
  pending_.clear();
}

}  // namespace eng
