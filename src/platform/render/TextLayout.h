// Lays text out in a rectangle: lines, wrapping, alignment and glyph quads. The UI's
// Text and the world's TextMesh both use it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Font.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  Font* font = nullptr;
  float fontSize = 32.0f;  // em height in the rectangle's units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;         // break lines at spaces to fit the width
  float lineSpacing = 1.0f;
  Vector2 size{100, 100};   // the rectangle; its bottom-left is the origin of the quads
};

struct GlyphQuad {
  float x0, y0, x1, y1;  // in the rectangle's units, y up
  float u0, v0, u1, v1;
};

struct TextLayoutResult {
  float width = 0, height = 0;  // of the laid-out block
  int lines = 0;
};

// Appends one quad per visible glyph. Text is UTF-8; '\n' breaks a line.
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, std::vector<GlyphQuad>& out);

// The largest size from minSize to maxSize whose layout fits the rectangle.
float BestFitSize(std::string_view text, TextSettings settings, float minSize, float maxSize);
// The same, laying out the trials in scratch, so a text fitted every frame allocates nothing
// once scratch has grown to its glyph count.
float BestFitSize(std::string_view text, TextSettings settings, float minSize, float maxSize, std::vector<GlyphQuad>& scratch);

// Decodes one UTF-8 character and advances p; malformed bytes read as U+FFFD.
std::uint32_t NextCodepoint(const char*& p, const char* end);

}  // namespace eng
