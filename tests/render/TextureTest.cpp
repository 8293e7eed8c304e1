// Textures whose pixels are made on first use.
#include <gtest/gtest.h>

#include "platform/render/Texture.h"

using namespace eng;

TEST(Texture, ATextureMadeLaterFillsItsPixelsOnceWhenFirstUsed) {
  int fills = 0;
  auto t = Texture::Later(4, 2, TextureFormat::Alpha8, [&fills](std::vector<std::uint8_t>& bytes) {
    ++fills;
    bytes.assign(bytes.size(), 255);
  });
  EXPECT_EQ(fills, 0) << "nothing is drawn until something needs the pixels";
  EXPECT_EQ(t->width(), 4);
  EXPECT_FLOAT_EQ(t->GetPixel(3, 1).a, 1.0f);
  t->SetPixel(0, 0, Color::clear());  // a write lands on the filled pixels
  EXPECT_EQ(t->data().size(), 8u);
  EXPECT_EQ(t->data()[0], 0);
  EXPECT_EQ(t->data()[1], 255);
  EXPECT_EQ(fills, 1);

  auto written = Texture::Later(2, 2, TextureFormat::RGBA32, [&fills](std::vector<std::uint8_t>&) { ++fills; });
  written->SetPixel(1, 1, Color::white());  // the fill runs first, so the write is kept
  EXPECT_EQ(fills, 2);
  EXPECT_FLOAT_EQ(written->GetPixel(1, 1).r, 1.0f);
}

// What the canvases draw without blending: a change of pixels must be seen after Apply.
TEST(Texture, IsOpaqueOnlyWhileEveryPixelIsAndSaysSoAgainAfterAChange) {
  Texture t(2, 2);
  t.Fill(Color::white());
  t.Apply();
  EXPECT_TRUE(t.opaque());
  t.SetPixel(1, 1, Color{1, 1, 1, 0.5f});
  t.Apply();
  EXPECT_FALSE(t.opaque());
  t.SetPixel(1, 1, Color::red());
  t.Apply();
  EXPECT_TRUE(t.opaque());
  EXPECT_FALSE(Texture(2, 2, TextureFormat::Alpha8).opaque());
  EXPECT_TRUE(Texture::White()->opaque());
}
