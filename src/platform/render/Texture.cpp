// Texture pixel access.
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {

// Stores pixels as bytes, row after row, and converts them to and from float colors. A texture
// made by Later keeps its zeroed bytes until the first access runs the stored fill, once. Writing
// pixels does not raise the version, so Apply must follow a change before the cached opacity
// answer is worked out again.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), id_(NextId()) {
  // Both sides were raised to at least 1, so there is a pixel for GetPixel to clamp to.
  data_.assign(static_cast<std::size_t>(width_) * height_ * (format_ == TextureFormat::RGBA32 ? 4 : 1), 0);
}

std::shared_ptr<Texture> Texture::Later(int width, int height, TextureFormat format,
                                        std::function<void(std::vector<std::uint8_t>&)> fill) {
  auto t = std::make_shared<Texture>(width, height, format);
  t->fill_ = std::move(fill);
  return t;
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // A pending fill has to run before the write, or it would later overwrite this pixel.
  Realize();
  std::size_t i = static_cast<std::size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    data_[i] = ToByte(c.a);
    return;
  }
  std::uint8_t* p = &data_[i * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  std::size_t i = static_cast<std::size_t>(y) * width_ + x;
  Realize();
  if (format_ == TextureFormat::Alpha8) return {1, 1, 1, data_[i] / 255.0f};
  const std::uint8_t* p = &data_[i * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(const std::vector<Color>& colors) {
  // Surplus colors are ignored; with too few, the remaining pixels keep their values.
  std::size_t n = std::min(colors.size(), static_cast<std::size_t>(width_) * height_);
  for (std::size_t i = 0; i < n; ++i)
    SetPixel(static_cast<int>(i % width_), static_cast<int>(i / width_), colors[i]);
}

void Texture::Fill(Color c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

bool Texture::opaque() const {
  // The cached version starts at 0 and the texture's at 1, so the first call does the scan.
  if (opaqueVersion_ == version_) return opaque_;
  opaqueVersion_ = version_;
  opaque_ = format_ == TextureFormat::RGBA32;
  const std::vector<std::uint8_t>& bytes = data();
  // Alpha is byte 3 of each four. The scan stops at the first value below 255, and never starts
  // for Alpha8.
  for (std::size_t i = 3; opaque_ && i < bytes.size(); i += 4) opaque_ = bytes[i] == 255;
  return opaque_;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const TexturePtr white = [] {
    auto t = std::make_shared<Texture>(1, 1);
    t->name = "white";
    t->Fill(Color::white());
    return t;
  }();
  return white;
}

}  // namespace eng
