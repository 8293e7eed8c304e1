// The icon sets: which picture an icon name gives in each edition, and the pictures
// themselves (drawn inside their box, each its own).
#include <gtest/gtest.h>

#include <set>

#include "ui_kit/IconSets.h"
#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ShapeField.h"
#include "support/Harness.h"
#include "ui_kit/Resources.h"

namespace test {
namespace {

using eng::ShapeField;

// Checks icon lookup by comparing Resources::GetIcon with a second, hand-written mapping from icon
// name to set field, then examines the baked textures byte by byte. The fixture builds a Resources
// component and has content::GiveIcons fill it before each test, and puts back the global edition
// that the lookup test changes. The picture test takes its sets straight from content::IconSet, so
// it needs no edition switch. The last test does without the fixture and checks the signed
// distances that ShapeField computes for single shapes.
class Icons : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    // The edition is a static shared by the whole process; without the restore in TearDown, the
    // last case of the lookup test would leak into later tests.
    saved_ = Config::DesignSettings::version;
    resources_ = eng::GameObject::Create("Resources")->AddComponent<Resources>();
    content::GiveIcons(*resources_);
  }
  void TearDown() override {
    Config::DesignSettings::version = saved_;
    Harness::TearDown();
  }
  Version saved_{};
  Resources* resources_ = nullptr;
};

// Kept by hand: an icon added to the enumeration is covered by the two tests below once it is
// listed here and in Field.
constexpr UIIcon kAll[] = {UIIcon::Lock, UIIcon::Ad, UIIcon::Shop, UIIcon::Settings, UIIcon::Sound,
                           UIIcon::Haptic, UIIcon::Back, UIIcon::Restart, UIIcon::Alert, UIIcon::x};

// The expected side of the lookup test. It must stay independent of GetIcon, or the comparison
// would prove nothing. A value without a case gives nullptr.
eng::SpritePtr Field(const Resources::Icons& set, UIIcon icon) {
  switch (icon) {
    case UIIcon::Lock: return set.lock;
    case UIIcon::Ad: return set.ad;
    case UIIcon::Shop: return set.shop;
    case UIIcon::Settings: return set.settings;
    case UIIcon::Sound: return set.sound;
    case UIIcon::Haptic: return set.haptic;
    case UIIcon::Back: return set.back;
    case UIIcon::Restart: return set.restart;
    case UIIcon::Alert: return set.alert;
    case UIIcon::x: return set.x;
  }
  return nullptr;
}

TEST_F(Icons, EachEditionDrawsFromItsSetAndZephraFromQuillets) {
  struct Case {
    Version edition;
    const Resources::Icons* set;
  } cases[] = {{Version::vandor, &resources_->vandor},
               {Version::quillet, &resources_->quillet},
               {Version::maro, &resources_->maro},
               {Version::zephra, &resources_->quillet}};
  for (const Case& c : cases) {
    Config::DesignSettings::version = c.edition;
    for (UIIcon icon : kAll) {
      SCOPED_TRACE(static_cast<int>(icon));
      // Checked first because two null sprites would compare equal in the next line.
      ASSERT_NE(resources_->GetIcon(icon), nullptr);
      EXPECT_EQ(resources_->GetIcon(icon), Field(*c.set, icon));
    }
    // A name from outside the enumeration (a bad scene value) gives the ad icon.
    EXPECT_EQ(resources_->GetIcon(static_cast<UIIcon>(42)), c.set->ad);
  }
}

TEST_F(Icons, EveryPictureIsItsOwnAndStaysInsideItsBox) {
  // Spans all three editions, so a texture shared between two sets fails just like one used twice
  // in a set.
  std::set<const eng::Texture*> seen;
  for (Version edition : {Version::vandor, Version::quillet, Version::maro}) {
    const Resources::Icons& set = content::IconSet(edition);
    for (UIIcon icon : kAll) {
      SCOPED_TRACE(std::to_string(static_cast<int>(edition)) + "/" + std::to_string(static_cast<int>(icon)));
      const eng::SpritePtr sprite = Field(set, icon);
      // An assertion, since the lines below dereference the sprite and its texture.
      ASSERT_TRUE(sprite && sprite->texture && sprite->distanceField);
      EXPECT_TRUE(seen.insert(sprite->texture.get()).second);
      const eng::Texture& t = *sprite->texture;
      const auto& bytes = t.data();
      int inside = 0, edge = 0;
      for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
          // One byte per pixel, stored row by row: in a texture 64 wide, x = 3, y = 2 is byte 131.
          // A value of 128 or more counts as inside the shape.
          const bool in = bytes[static_cast<std::size_t>(y) * t.width() + x] >= 128;
          inside += in;
          if (in && (x == 0 || y == 0 || x == t.width() - 1 || y == t.height() - 1)) ++edge;
        }
      // Something is drawn, nothing touches the border (where the shadow and the plate's
      // rounding would cut it), and it is a mark, not a filled square.
      EXPECT_GT(inside, t.width() * t.height() / 20);
      // With the lower bound above, a 64 x 64 texture (4096 pixels) must have more than 204 and
      // fewer than 2048 pixels inside.
      EXPECT_LT(inside, t.width() * t.height() / 2);
      EXPECT_EQ(edge, 0);
    }
  }
}

TEST(ShapeFieldDistance, PrimitivesAddCutAndOutline) {
  struct Case {
    const char* what;
    // Box takes half extents and Line a half width: the turned box reaches y = 20, so (0, 19) lies
    // 1 inside.
    ShapeField field;
    eng::Vector2 at;
    // Negative inside, positive outside. The square cap runs 2 past the line's end to x = 12,
    // which puts (11, 1.5) inside, 0.5 from the long side.
    float distance;
  } cases[] = {
      {"disc centre", ShapeField{}.Disc({0, 0}, 10), {0, 0}, -10},
      {"disc outside", ShapeField{}.Disc({0, 0}, 10), {13, 0}, 3},
      {"box side", ShapeField{}.Box({0, 0}, {20, 10}), {0, 15}, 5},
      {"turned box", ShapeField{}.Box({0, 0}, {20, 2}, 0, 90), {0, 19}, -1},
      {"round cap", ShapeField{}.Line({0, 0}, {10, 0}, 2), {14, 0}, 2},
      {"square cap", ShapeField{}.Line({0, 0}, {10, 0}, 2, false), {11, 1.5f}, -0.5f},
      {"ring hole", ShapeField{}.Ring({0, 0}, 10, 2), {0, 0}, 8},
      {"cut hole", ShapeField{}.Disc({0, 0}, 10).Cut().Disc({0, 0}, 4), {0, 0}, 4},
      {"outline of a disc", ShapeField{}.Disc({0, 0}, 10).Outline(1), {0, 0}, 9},
      // Below the upper half ring the nearest is an end, at (10, 0) or (-10, 0).
      {"arc gap", ShapeField{}.Arc({0, 0}, 10, 1, 0, 180), {0, -10}, 14.142136f - 1},
      {"arc body", ShapeField{}.Arc({0, 0}, 10, 1, 0, 180), {0, 10}, -1},
      {"triangle inside", ShapeField{}.Polygon({{-10, -10}, {10, -10}, {0, 10}}), {0, -8}, -2},
      {"triangle below", ShapeField{}.Polygon({{-10, -10}, {10, -10}, {0, 10}}), {0, -13}, 3},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.field.Distance(c.at), c.distance, 1e-3f) << c.what;
}

}  // namespace
}  // namespace test
