// Fonts found on this machine and the text layout the UI and the world share.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

using TextLayout = test::Harness;

TEST_F(TextLayout, TheFiveFacesComeFromTheirOwnFiles) {
  // A set drops repeated paths, so two faces sharing one file, as after a fallback, would leave
  // fewer than five entries.
  std::set<std::string> files;
  for (FontFace f : {FontFace::HeavyGeometric, FontFace::CondensedDisplay, FontFace::Rounded, FontFace::BubblyDisplay,
                     FontFace::Sans}) {
    FontPtr font = Font::Get(f);
    ASSERT_TRUE(font);
    files.insert(font->path());
    EXPECT_FALSE(font->GetGlyph('A').empty);
  }
  EXPECT_EQ(files.size(), 5u);
  EXPECT_EQ(CountLog(LogLevel::Warning), 0);
  // Bold: the plain face has a bold file; faces without one are drawn thicker.
  EXPECT_NE(Font::Get(FontFace::Sans)->bold().path(), Font::Get(FontFace::Sans)->path());
  EXPECT_TRUE(Font::Get(FontFace::BubblyDisplay)->bold().synthesisedBold());
}

TEST_F(TextLayout, AFileThatIsNotAFontIsRefusedWithAnError) {
  test::TempFolder folder("font");
  const std::string path = (folder / "not-a-font.ttf").string();
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // Load opens it.
  std::ofstream(path) << "hello";
  EXPECT_EQ(Font::Load(path), nullptr);
  EXPECT_EQ(Font::Load(path + ".missing"), nullptr);
  // One error for the file with the wrong contents and one for the path that does not exist.
  EXPECT_EQ(CountLog(LogLevel::Error), 2);
}

TEST_F(TextLayout, AMissingFaceFallsBackToThePlainSansWithOneWarning) {
  Font::SetFaceFile(FontFace::BubblyDisplay, "/nonexistent/CherryBomb-Regular.otf");
  Font::ForgetFaces();
  FontPtr font = Font::Get(FontFace::BubblyDisplay);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->path(), Font::FindFaceFile(FontFace::Sans, FontStyle::Normal));
  // Asking again must not repeat the warning: the count below stays at 1 after two calls.
  Font::Get(FontFace::BubblyDisplay);
  EXPECT_EQ(CountLog(LogLevel::Warning, "not found"), 1);
  EXPECT_FALSE(font->GetGlyph('Q').empty);
  // The face files are static state shared with other tests, so the override is taken back and the
  // faces forgotten once more; the last check sees the face leave the fallback file.
  Font::SetFaceFile(FontFace::BubblyDisplay, "");
  Font::ForgetFaces();
  EXPECT_NE(Font::Get(FontFace::BubblyDisplay)->path(), font->path());
}

struct Laid {
  std::vector<GlyphQuad> quads;
  TextLayoutResult result;
};

Laid Lay(std::string_view text, TextSettings s) {
  Laid l;
  // LayoutText writes the glyph quads into its last argument and returns the line count and width,
  // so both are kept together for the tests.
  l.result = LayoutText(text, s, l.quads);
  return l;
}

TextSettings Settings(Vector2 size, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
  // The settings hold a bare pointer, which does not keep the font alive by itself.
  return {Font::Default().get(), 32.0f, a, wrap, 1.0f, size};
}

TEST_F(TextLayout, WrappingBreaksAtSpacesToFitTheWidth) {
  Laid one = Lay("LEVEL COMPLETED", Settings({1000, 200}));
  EXPECT_EQ(one.result.lines, 1);
  // The box is cut to 80% of the width just measured on one line, so the text must break whatever
  // the font's real metrics are.
  Laid two = Lay("LEVEL COMPLETED", Settings({one.result.width * 0.8f, 200}));
  EXPECT_EQ(two.result.lines, 2);
  for (const GlyphQuad& q : two.quads) EXPECT_LE(q.x1, one.result.width * 0.8f + 4.0f);
  // Without wrapping, the line runs past its box.
  EXPECT_EQ(Lay("LEVEL COMPLETED", Settings({50, 200}, TextAnchor::UpperLeft, false)).result.lines, 1);
  // A new line always breaks, and a word too long for the box is split inside.
  EXPECT_EQ(Lay("A\nB", Settings({1000, 200})).result.lines, 2);
  EXPECT_GE(Lay("WONDERFUL", Settings({60, 400})).result.lines, 3);
}

TEST_F(TextLayout, AlignmentPlacesTheBlockInItsRectangle) {
  Laid left = Lay("GO!", Settings({300, 100}, TextAnchor::UpperLeft));
  Laid right = Lay("GO!", Settings({300, 100}, TextAnchor::LowerRight));
  Laid mid = Lay("GO!", Settings({300, 100}, TextAnchor::MiddleCenter));
  ASSERT_FALSE(left.quads.empty());
  EXPECT_LT(left.quads.front().x0, 10.0f);
  // Y grows upwards from the bottom of the box: text at the top of a box 100 high has its upper
  // edge above 80, and text at the bottom starts below 20.
  EXPECT_GT(left.quads.front().y1, 80.0f);
  EXPECT_GT(right.quads.back().x1, 285.0f);
  EXPECT_LT(right.quads.front().y0, 20.0f);
  float midX = (mid.quads.front().x0 + mid.quads.back().x1) * 0.5f;
  EXPECT_NEAR(midX, 150.0f, 6.0f);
}

TEST_F(TextLayout, BestFitFindsTheLargestSizeThatFits) {
  // Wrapping is off so that a size too large shows up as extra width instead of a second line.
  TextSettings s = Settings({200, 50}, TextAnchor::MiddleCenter, false);
  float size = BestFitSize("SCORE: 25", s, 10, 80);
  EXPECT_LT(size, 80.0f);
  EXPECT_GE(size, 10.0f);
  s.fontSize = size;
  EXPECT_LE(Lay("SCORE: 25", s).result.width, 200.0f);
  // Two units more must overflow the 200 wide box, which pins the answer to within 2 of the
  // largest size that fits.
  s.fontSize = size + 2.0f;
  EXPECT_GT(Lay("SCORE: 25", s).result.width, 200.0f);
}

TEST_F(TextLayout, Utf8DecodesAndBrokenBytesReadAsReplacement) {
  // The literal is split after \xA4 because a hex escape takes in every hex digit that follows,
  // and the c of "chste" is one.
  const std::string s = "N\xC3\xA4" "chste \xE2\x82\xAC \xFF";
  std::vector<std::uint32_t> cps;
  // NextCodepoint moves p forward itself; it has to advance on a broken byte too, or this loop
  // would not end.
  for (const char *p = s.data(), *e = s.data() + s.size(); p < e;) cps.push_back(NextCodepoint(p, e));
  EXPECT_EQ(cps[1], 0xE4u);
  // Index 8 counts characters, not bytes: N, ä, the five of "chste" and a space fill 0 to 7,
  // though ä takes two bytes.
  EXPECT_EQ(cps[8], 0x20ACu);
  EXPECT_EQ(cps.back(), 0xFFFDu);
}

}  // namespace
