// Text quads from the shared layout.
#include "platform/ui/Text.h"

namespace eng {

// Lays out a string with the font face in use and emits one quad per glyph, all sampling that
// face's atlas. Measuring and drawing share quads_ as scratch space, so each layout starts by
// clearing it.
Text::Text() : font(Font::Default()) { raycastTarget = false; }

Font* Text::FaceInUse() {
  if (!font) return nullptr;
  return fontStyle == FontStyle::Bold ? &font->bold() : font.get();
}

Vector2 Text::preferredSize() {
  Font* f = FaceInUse();
  if (!f) return {};
  // Wrapping is off and the box is huge, so neither limits the measured size.
  TextSettings s{f, fontSize, alignment, false, lineSpacing, {1e6f, 1e6f}};
  quads_.clear();
  TextLayoutResult r = LayoutText(text, s, quads_);
  return {r.width, r.height};
}

void Text::Populate(UIMeshBuilder& out, const Matrix4x4& toScreen, const Rect& rect, Vector2 offset, Color tint) {
  Font* f = FaceInUse();
  if (!f || text.empty()) return;
  TextSettings s{f, fontSize, alignment, horizontalOverflow == HorizontalWrapMode::Wrap, lineSpacing,
                 {rect.width, rect.height}};
  if (resizeTextForBestFit) s.fontSize = BestFitSize(text, s, resizeTextMinSize, resizeTextMaxSize, quads_);
  // Best fit uses the same buffer while trying sizes, so it must be emptied before the final
  // layout.
  quads_.clear();
  LayoutText(text, s, quads_);
  UIShape shape;
  shape.mode = 1;
  shape.p1 = f->edgeThreshold();
  for (const GlyphQuad& q : quads_) {
    Rect r{rect.x + q.x0 + offset.x, rect.y + q.y0 + offset.y, q.x1 - q.x0, q.y1 - q.y0};
    shape.shapeRect = r;
    out.Quad(toScreen, r, {q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, tint, shape, f->atlas());
  }
}

}  // namespace eng
