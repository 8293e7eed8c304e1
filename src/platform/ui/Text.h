// A UI text: a string laid out in its rectangle with a font, size, style and alignment.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };

  Text();

  std::string text;
  // Null draws nothing.
  FontPtr font;
  float fontSize = 32.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10.0f;
  float resizeTextMaxSize = 40.0f;

  // The size the text would take at its font size without wrapping.
  Vector2 preferredSize();

 protected:
  void Populate(UIMeshBuilder& out, const Matrix4x4& toScreen, const Rect& rect, Vector2 offset, Color tint) override;

 private:
  Font* FaceInUse();
  std::vector<GlyphQuad> quads_;
};

}  // namespace eng
