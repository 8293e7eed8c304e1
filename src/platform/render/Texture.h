// A 2D texture: pixels kept on the CPU, uploaded by the renderer whenever they change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureFormat { RGBA32, Alpha8 };

class Texture {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  // Rows run from the bottom (y = 0) up, like screen positions.
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void SetPixels(const std::vector<Color>& colors);  // width * height, row by row from the bottom
  void Fill(Color c);
  // Raw bytes: 4 a pixel for RGBA32, 1 for Alpha8.
  std::vector<std::uint8_t>& data() {
    Realize();
    return data_;
  }
  const std::vector<std::uint8_t>& data() const {
    Realize();
    return data_;
  }

  // A texture whose pixels are made by fill (given the zeroed bytes) the first time anything
  // reads or writes them, as a draw uploading it does: a picture never shown (in a headless
  // run, or of another design edition) costs nothing.
  static std::shared_ptr<Texture> Later(int width, int height, TextureFormat format,
                                        std::function<void(std::vector<std::uint8_t>&)> fill);

  // Marks the pixels changed; the renderer uploads them before the next draw that uses them.
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }
  std::uint64_t id() const { return id_; }

  // Every pixel fully opaque (an Alpha8 texture never is). Looked at again after each Apply.
  bool opaque() const;

  // A 1 x 1 white texture, shared: what untextured materials sample.
  static const std::shared_ptr<Texture>& White();

 private:
  void Realize() const {
    if (fill_) std::exchange(fill_, nullptr)(data_);
  }

  int width_, height_;
  TextureFormat format_;
  mutable std::vector<std::uint8_t> data_;
  mutable std::function<void(std::vector<std::uint8_t>&)> fill_;
  std::uint64_t version_ = 1;
  std::uint64_t id_;
  mutable std::uint64_t opaqueVersion_ = 0;
  mutable bool opaque_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
