// Fonts: TrueType or CFF faces read with stb_truetype, glyphs kept as signed-distance
// images in one atlas per font, so one rasterisation serves every size on screen and in
// the world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

// The five faces of the UI, in the order the game's font setting counts them.
enum class FontFace { HeavyGeometric, CondensedDisplay, Rounded, BubblyDisplay, Sans };
enum class FontStyle { Normal, Bold };

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
 public:
  // A glyph's place in the atlas and its box at the base size, relative to the pen on
  // the baseline (y up).
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;
    bool empty = true;
  };

  // The face's font, found on this machine at first use and shared. A missing file falls
  // back to the plain sans face, with one warning.
  static FontPtr Get(FontFace face);
  static FontPtr Default() { return Get(FontFace::Sans); }
  // A font file of our own choosing; null with an error logged when it cannot be read. Font
  // files are read like any outside file: without blocking, and at most this large (the
  // largest common fonts, with every script, are about 20 MB).
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
  static FontPtr Load(const std::string& path);
  // Where a face's file is on this machine, or empty.
  static std::string FindFaceFile(FontFace face, FontStyle style);
  // Points a face at a file of our choosing instead of the system's (empty: the system's
  // again). Takes effect for faces not loaded yet; ForgetFaces drops the loaded ones.
  static void SetFaceFile(FontFace face, std::string path);
  static void ForgetFaces();

  ~Font();

  std::string name;
  const std::string& path() const { return path_; }

  // The bold cut of this face where the machine has one; otherwise this font, drawn thicker.
  Font& bold();
  bool synthesisedBold() const { return synthBold_; }

  // Metrics in pixels at a font size in pixels (the em height).
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
  float Kerning(std::uint32_t a, std::uint32_t b);

  // The glyph at the base size (kBaseSize pixels to the em); rasterised on first use.
  const Glyph& GetGlyph(std::uint32_t codepoint);
  static constexpr float kBaseSize = 42.0f;
  // The distance value of the outline in the atlas, 0..1; bold draws at a lower one.
  float edgeThreshold() const { return synthBold_ ? 0.43f : 0.5f; }
  // How far, in base pixels, the distance ramps from 0 to 1 around the outline.
  static constexpr int kPadding = 6;

  const TexturePtr& atlas() const { return atlas_; }

 private:
  Font() = default;
  bool Open(const std::string& path);
  Glyph Rasterise(std::uint32_t codepoint);

  std::string path_;
  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  float scale_ = 1;  // font units to base pixels
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;  // per unit of size
  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;
  TexturePtr atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool atlasFull_ = false;
  bool synthBold_ = false;
  std::shared_ptr<Font> boldCut_;
};

}  // namespace eng
