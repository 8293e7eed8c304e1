// Finding the UI faces on this machine and building their distance-field atlases.
#include "platform/render/Font.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/DistanceField.h"

namespace eng {

// Turns a FontFace into a shared Font, and codepoints into distance-field glyphs packed in that
// font's atlas. Get tries the registry first, then an override or the installed files, and Open
// parses the chosen file and sets up the atlas. Glyphs are added on first request through GetGlyph
// and Rasterise, which advance the glyph map, the shelf position and the texture together. The
// mutex covers the registry alone; a font's own caches take no lock, so one thread at a time may
// use them.
struct Font::Info {
  stbtt_fontinfo font;
};

namespace {

constexpr int kAtlasSize = 1024;

// kFaces is indexed by the value of FontFace, so its rows must keep the enum's order. A null path
// is skipped, and a null style means fc-match is not asked for that weight.
struct FaceFiles {
  const char* family;    // what fc-match is asked for
  const char* fileKey;   // a file it offers must contain this to count as the face
  const char* normal[2];  // known Debian paths
  const char* bold[2];
  const char* normalStyle;
  const char* boldStyle;
};

// The Debian packages fonts-league-spartan, fonts-bebas-neue, fonts-quicksand,
// fonts-cherrybomb and fonts-dejavu-core.
const std::array<FaceFiles, 5> kFaces = {{
    {"League Spartan", "LeagueSpartan",
     {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf",
      "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"},
     {nullptr, nullptr}, "Black", nullptr},
    {"Bebas Neue", "BebasNeue",
     {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf", nullptr},
     {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf", nullptr}, "Regular", "Bold"},
    {"Quicksand", "Quicksand",
     {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", nullptr},
     {nullptr, nullptr}, "Bold", nullptr},
    {"Cherry Bomb", "CherryBomb",
     {"/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf", nullptr},
     {nullptr, nullptr}, "Regular", nullptr},
    {"DejaVu Sans", "DejaVuSans",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr},
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr}, "Book", "Bold"},
}};

// Takes null because the path tables are padded with it; the error_code form reports a failed
// lookup as false instead of throwing.
bool Exists(const char* p) {
  std::error_code ec;
  return p && std::filesystem::is_regular_file(p, ec);
}

// Asks fontconfig where a face lives. The query is built from our own table only.
std::string FcMatch(const char* family, const char* style, const char* fileKey) {
  // The single quotes keep a name with a space, such as League Spartan, in one shell argument.
  std::string cmd = std::string("fc-match -f '%{file}' '") + family + ":style=" + style + "' 2>/dev/null";
  std::FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {};
  char buf[1024] = {};
  std::size_t n = std::fread(buf, 1, sizeof(buf) - 1, pipe);
  pclose(pipe);
  std::string path(buf, n);
  // fc-match always answers, with a stand-in when the face is missing: check it is ours.
  if (path.find(fileKey) == std::string::npos || !Exists(path.c_str())) return {};
  return path;
}

// Both maps are keyed by the FontFace value. Overrides are kept apart from loaded faces so that
// they survive ForgetFaces.
struct Registry {
  std::mutex mutex;
  std::map<int, FontPtr> faces;
  std::map<int, std::string> overrides;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Defined here, where Info is complete, because the unique_ptr to it cannot be destroyed through a
// forward declaration.
Font::~Font() = default;

void Font::SetFaceFile(FontFace face, std::string path) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (path.empty()) r.overrides.erase(static_cast<int>(face));
  else r.overrides[static_cast<int>(face)] = std::move(path);
}

void Font::ForgetFaces() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Drops the registry's references only; a caller still holding a FontPtr keeps the old font and
  // its atlas alive.
  r.faces.clear();
}

std::string Font::FindFaceFile(FontFace face, FontStyle style) {
  const FaceFiles& f = kFaces[static_cast<std::size_t>(face)];
  const char* const* paths = style == FontStyle::Bold ? f.bold : f.normal;
  // Fixed paths come first, in order of preference, and spare starting a process when one exists.
  for (int i = 0; i < 2; ++i)
    if (Exists(paths[i])) return paths[i];
  const char* st = style == FontStyle::Bold ? f.boldStyle : f.normalStyle;
  if (!st) return {};
  return FcMatch(f.family, st, f.fileKey);
}

FontPtr Font::Load(const std::string& path) {
  // The constructor is private, which rules out make_shared. The result is not put in the
  // registry, so each Load gives a separate font and atlas.
  auto font = FontPtr(new Font());
  if (!font->Open(path)) return nullptr;
  return font;
}

FontPtr Font::Get(FontFace face) {
  Registry& r = registry();
  // Held through the whole load, so two threads asking for one face load it once. Nothing called
  // from here may lock the registry again, as std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.faces.find(static_cast<int>(face));
  if (it != r.faces.end()) return it->second;

  auto chosen = r.overrides.find(static_cast<int>(face));
  const bool overridden = chosen != r.overrides.end();
  std::string path = overridden ? chosen->second : FindFaceFile(face, FontStyle::Normal);
  FontPtr font;
  std::error_code ec;
  if (!path.empty() && std::filesystem::is_regular_file(path, ec)) font = Load(path);
  if (!font && face != FontFace::Sans) {
    // One warning when the face is first asked for; later uses get the stand-in quietly.
    Log::Warning(std::string("font \"") + kFaces[static_cast<std::size_t>(face)].family + "\" not found" +
                 (path.empty() ? "" : " at " + path) + ": using DejaVu Sans");
    std::string sans = FindFaceFile(FontFace::Sans, FontStyle::Normal);
    font = sans.empty() ? nullptr : Load(sans);
  }
  if (!font) {
    Log::Error("no usable font file on this machine (install fonts-dejavu-core)");
    // Nothing is stored on failure, so the next request searches again.
    return nullptr;
  }
  font->name = kFaces[static_cast<std::size_t>(face)].family;
  // An overridden face does not take the system's bold file, which could be another design; bold()
  // derives one from the chosen file instead.
  std::string boldPath = overridden ? std::string() : FindFaceFile(face, FontStyle::Bold);
  if (!boldPath.empty() && boldPath != font->path()) {
    font->boldCut_ = Load(boldPath);
    if (font->boldCut_) font->boldCut_->name = font->name + " Bold";
  }
  r.faces[static_cast<int>(face)] = font;
  return font;
}

bool Font::Open(const std::string& path) {
  std::string bytes, error;
  if (ReadRegularFile(path, kMaxFileBytes, bytes, error) != FileRead::Ok) {
    Log::Error("font " + path + ": cannot read the file" + (error.empty() ? std::string() : ": it " + error));
    return false;
  }
  data_.assign(bytes.begin(), bytes.end());
  info_ = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (data_.empty() || offset < 0 || !stbtt_InitFont(&info_->font, data_.data(), offset)) {
    Log::Error("font " + path + ": not a TrueType or OpenType font");
    return false;
  }
  path_ = path;
  name = std::filesystem::path(path).stem().string();
  // Sizes are em heights, as a font size in pixels is.
  scale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBaseSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &asc, &desc, &gap);
  const float perUnit = scale_ / kBaseSize;
  ascent_ = static_cast<float>(asc) * perUnit;
  descent_ = static_cast<float>(desc) * perUnit;
  lineGap_ = static_cast<float>(gap) * perUnit;
  atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, TextureFormat::Alpha8);
  atlas_->name = name + " atlas";
  atlas_->wrapMode = TextureWrapMode::Clamp;
  atlas_->filterMode = FilterMode::Bilinear;
  return true;
}

Font& Font::bold() {
  if (boldCut_) return *boldCut_;
  // A synthesised bold is its own bold, so repeated calls do not thicken it further.
  if (synthBold_) return *this;
  // No bold file: the same outlines drawn at a lower distance threshold.
  auto synth = FontPtr(new Font());
  // Reads the file again, giving the bold its own atlas with the same outlines. Its threshold of
  // 0.43 instead of 0.5 moves each edge out by 0.07 * 12 = 0.84 base pixels.
  if (!synth->Open(path_)) return *this;
  synth->synthBold_ = true;
  synth->name = name + " Bold";
  boldCut_ = synth;
  return *boldCut_;
}

float Font::Kerning(std::uint32_t a, std::uint32_t b) {
  // The first character fills the high half, so the pair AV has a different key from VA. The
  // cached value is in pixels at kBaseSize, not at the size being drawn.
  const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  float k = static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b))) * scale_;
  kerning_.emplace(key, k);
  return k;
}

const Font::Glyph& Font::GetGlyph(std::uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  // References to unordered_map elements survive rehashing, so earlier glyphs stay valid. Empty
  // results are cached too and are not tried again.
  return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

Font::Glyph Font::Rasterise(std::uint32_t codepoint) {
  Glyph g;
  int advance = 0, lsb = 0;
  const int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
  // Leaving '?' out ends the recursion when the font lacks that as well. The copy shares the atlas
  // cell of '?' and takes no new space.
  if (index == 0 && codepoint != '?' && codepoint > 32) return GetGlyph('?');  // a missing character shows as '?'
  stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &lsb);
  g.advance = static_cast<float>(advance) * scale_;
  // Rasterise at four times the size, then measure distances and sample them back down:
  // the rasteriser flattens every outline kind, cubic curves of CFF faces included.
  constexpr int kOver = 4;
  int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, index, scale_ * kOver, scale_ * kOver, &bx0, &by0, &bx1, &by1);
  // The advance is already set, so the pen still moves.
  if (bx1 <= bx0 || by1 <= by0) return g;  // a space, or nothing to draw
  // The border gives the field room to fall to 0 outside the outline: 6 base pixels are 24 here.
  const int pad = kPadding * kOver;
  const int hw = bx1 - bx0 + 2 * pad, hh = by1 - by0 + 2 * pad;
  std::vector<std::uint8_t> hi(static_cast<std::size_t>(hw) * hh, 0);
  // Drawing starts inside the border and steps by the full row width hw, which leaves the border
  // at 0, meaning outside.
  stbtt_MakeGlyphBitmap(&info_->font, &hi[static_cast<std::size_t>(pad) * hw + pad], bx1 - bx0, by1 - by0, hw,
                        scale_ * kOver, scale_ * kOver, index);
  std::vector<float> dist = SignedDistance(hi.data(), hw, hh);
  // Rounded up so that no edge is lost: hw 90 gives 23 columns, and the last one's sample at 90 is
  // clamped to 89.
  const int w = (hw + kOver - 1) / kOver, h = (hh + kOver - 1) / kOver;
  std::vector<std::uint8_t> sdfBytes(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The sample nearest the centre of this base pixel's block.
      int sx = std::min(hw - 1, x * kOver + kOver / 2), sy = std::min(hh - 1, y * kOver + kOver / 2);
      float d = dist[static_cast<std::size_t>(sy) * hw + sx] / kOver;
      // Distance 0 becomes 0.5, 3 pixels inside becomes 0.75, and 6 or more outside becomes 0.
      float v = std::clamp(0.5f + d / (2.0f * kPadding), 0.0f, 1.0f);
      sdfBytes[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
  // Offsets include the border: a box starting at 8 gives (8 - 24) / 4 = -4.
  const float xoff = static_cast<float>(bx0 - pad) / kOver, yoff = static_cast<float>(by0 - pad) / kOver;
  const unsigned char* sdf = sdfBytes.data();
  // Glyphs fill shelves from left to right. At shelfX_ 1000 a glyph 30 wide needs 1031, so a new
  // shelf starts below the tallest glyph of this one.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > kAtlasSize) {
    if (!atlasFull_) Log::Warning("font " + name + ": glyph atlas full, some characters will not show");
    // Only silences further warnings; a shorter glyph may still fit later.
    atlasFull_ = true;
    return g;
  }
  // The atlas rows run from the bottom like every texture; glyph rows come top first.
  auto& data = atlas_->data();
  // With shelfY_ at 1, the glyph's top row lands in texture row 1022, whose upper edge is the 1023
  // used for v1.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      data[static_cast<std::size_t>(kAtlasSize - 1 - (shelfY_ + y)) * kAtlasSize + static_cast<std::size_t>(shelfX_ + x)] =
          sdf[y * w + x];
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  g.u0 = static_cast<float>(shelfX_) * inv;
  g.u1 = static_cast<float>(shelfX_ + w) * inv;
  g.v1 = static_cast<float>(kAtlasSize - shelfY_) * inv;
  g.v0 = static_cast<float>(kAtlasSize - shelfY_ - h) * inv;
  g.x0 = xoff;
  g.x1 = xoff + static_cast<float>(w);
  // stb_truetype measures y downwards and the pen box upwards, hence the signs: yoff -36 and h 45
  // give y1 36 and y0 -9.
  g.y1 = -yoff;
  g.y0 = -yoff - static_cast<float>(h);
  g.empty = false;
  // The spare column keeps bilinear filtering from picking up the neighbouring glyph.
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  atlas_->Apply();
  return g;
}

}  // namespace eng
