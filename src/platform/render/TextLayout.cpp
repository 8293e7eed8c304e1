// Line breaking and glyph placement.
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace eng {

// Needs p < end. Malformed UTF-8 yields U+FFFD and leaves p on the byte that broke the sequence,
// so that byte is read again as a start.
std::uint32_t NextCodepoint(const char*& p, const char* end) {
  auto b = static_cast<unsigned char>(*p++);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload: for E2 82 AC, extra is 2, the mask 0x0F, and cp grows
  // 0x2, 0x82, 0x20AC.
  std::uint32_t cp = b & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (p >= end || (static_cast<unsigned char>(*p) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
  }
  return cp;
}

namespace {

struct Line {
  std::size_t first, last;  // codepoint range [first, last)
  float width;
};

// Greedy breaking in one pass. The space or newline at a break belongs to neither line, and the
// final push means there is at least one line, which LayoutText's height sum relies on.
void BreakLines(const std::vector<std::uint32_t>& cps, const TextSettings& s, std::vector<Line>& lines) {
  Font& font = *s.font;
  const float k = s.fontSize / Font::kBaseSize;
  std::size_t start = 0, lastSpace = std::string_view::npos;
  float width = 0, widthAtSpace = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    std::uint32_t c = cps[i];
    if (c == '\n') {
      lines.push_back({start, i, width});
      start = i + 1;
      width = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    float adv = font.GetGlyph(c).advance * k;
    if (i > start) adv += font.Kerning(cps[i - 1], c) * k;
    if (c == ' ') {
      lastSpace = i;
      // Taken before the space's advance is added, so a line broken here measures only up to its
      // last word.
      widthAtSpace = width;
    }
    // Spaces never force a break; they hang past the edge. Requiring i > start gives each line at
    // least one codepoint, even in a box narrower than a glyph.
    if (s.wrap && c != ' ' && width + adv > s.size.x + 0.01f && i > start) {
      if (lastSpace != std::string_view::npos && lastSpace > start) {
        lines.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
      } else {
        lines.push_back({start, i, width});  // one long word: break inside it
        start = i;
      }
      lastSpace = std::string_view::npos;
      // Re-measure what moved to the new line.
      width = 0;
      for (std::size_t j = start; j < i; ++j) width += font.GetGlyph(cps[j]).advance * k;
      adv = font.GetGlyph(c).advance * k;
    }
    width += adv;
  }
  lines.push_back({start, cps.size(), width});
  // Trailing spaces do not count toward alignment.
  for (Line& l : lines)
    while (l.last > l.first && cps[l.last - 1] == ' ') {
      --l.last;
      l.width -= font.GetGlyph(' ').advance * k;
    }
}

}  // namespace

// Appends to out without clearing it, in box units with y up from the bottom edge. Without a font,
// text or positive size it adds nothing and returns the default result.
TextLayoutResult LayoutText(std::string_view text, const TextSettings& s, std::vector<GlyphQuad>& out) {
  TextLayoutResult result;
  if (!s.font || text.empty() || s.fontSize <= 0) return result;
  // Scratch kept between calls: texts are laid out every frame.
  static thread_local std::vector<std::uint32_t> cps;
  static thread_local std::vector<Line> lines;
  cps.clear();
  lines.clear();
  for (const char *p = text.data(), *end = text.data() + text.size(); p < end;) cps.push_back(NextCodepoint(p, end));
  BreakLines(cps, s, lines);

  Font& font = *s.font;
  const float k = s.fontSize / Font::kBaseSize;
  const float ascent = font.Ascent(s.fontSize), descent = font.Descent(s.fontSize);
  const float lineHeight = font.LineHeight(s.fontSize) * s.lineSpacing;
  const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
  // Alignments run row by row from the top left: 5 gives column 2 and row 1, right and middle.
  const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  float top = s.size.y;
  // Centring a block 40 high in a box of 100 puts its top at 70.
  if (row == 1) top = (s.size.y + blockHeight) * 0.5f;
  else if (row == 2) top = blockHeight;

  float widest = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    widest = std::max(widest, line.width);
    float x = 0;
    if (column == 1) x = (s.size.x - line.width) * 0.5f;
    else if (column == 2) x = s.size.x - line.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(li);
    for (std::size_t i = line.first; i < line.last; ++i) {
      const Font::Glyph& g = font.GetGlyph(cps[i]);
      if (i > line.first) x += font.Kerning(cps[i - 1], cps[i]) * k;
      // Empty glyphs such as spaces add no quad but still advance x.
      if (!g.empty)
        out.push_back({x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k, g.u0, g.v0, g.u1, g.v1});
      x += g.advance * k;
    }
  }
  result.width = widest;
  result.height = blockHeight;
  result.lines = static_cast<int>(lines.size());
  return result;
}

float BestFitSize(std::string_view text, TextSettings s, float minSize, float maxSize) {
  std::vector<GlyphQuad> scratch;
  return BestFitSize(text, s, minSize, maxSize, scratch);
}

// Bisection, relying on text that fits at one size also fitting at smaller ones. Scratch ends up
// holding the last size tried, not necessarily the one returned.
float BestFitSize(std::string_view text, TextSettings s, float minSize, float maxSize, std::vector<GlyphQuad>& scratch) {
  auto fits = [&](float size) {
    s.fontSize = size;
    scratch.clear();
    TextLayoutResult r = LayoutText(text, s, scratch);
    // Without wrapping, a line must also fit the width.
    return r.height <= s.size.y + 0.01f && r.width <= s.size.x + 0.01f;
  };
  float lo = std::max(1.0f, minSize), hi = std::max(lo, maxSize);
  if (fits(hi)) return hi;
  // Even the smallest size overflows; it is returned anyway.
  if (!fits(lo)) return lo;
  // lo always fits and hi never does; twelve halvings shrink a range of 90 to about 0.02.
  for (int i = 0; i < 12; ++i) {
    float mid = (lo + hi) * 0.5f;
    if (fits(mid)) lo = mid;
    else hi = mid;
  }
  return std::floor(lo);
}

}  // namespace eng
