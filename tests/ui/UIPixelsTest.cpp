// What canvases draw, checked by their pixels in an offscreen context.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ShapeField.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMesh.h"
#include "support/Offscreen.h"
#include "ui/UITestScene.h"

using namespace eng;
using uitest::MakeCanvas;
using uitest::MakeImage;

namespace {

class UIPixels : public test::Offscreen {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::black();
    canvas_ = MakeCanvas();
  }
  // Centre-relative canvas point to a pixel.
  Color At(float x, float y) const { return PixelAt(width_ / 2 + static_cast<int>(x), height_ / 2 + static_cast<int>(y)); }
  int CountLit(int x0, int y0, int x1, int y1, float threshold = 0.5f) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (PixelAt(x, y).r > threshold) ++n;
    return n;
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(UIPixels, ARoundedRectangleLeavesItsCornersClearAndFillsItsMiddle) {
  Image* img = MakeImage(&canvas_->transform(), {0, 0}, {160, 100}, Color::white());
  img->SetCornerRadius(30);
  Frame();
  EXPECT_TRUE(Near(At(0, 0), Color::white()));
  // Each corner pixel is outside its 30-unit arc; a point inside the arc's reach is white.
  EXPECT_TRUE(Near(At(-79, 49), Color::black()));
  EXPECT_TRUE(Near(At(79, 49), Color::black()));
  EXPECT_TRUE(Near(At(79, -50), Color::black()));
  EXPECT_TRUE(Near(At(-80, -50), Color::black()));
  EXPECT_TRUE(Near(At(-70, 40), Color::white()));
  // Straight edges stay sharp: the middle of the left edge is filled.
  EXPECT_TRUE(Near(At(-79, 0), Color::white()));
}

TEST_F(UIPixels, FreeCornerRadiiRoundOnlyTheCornersAskedFor) {
  Image* img = MakeImage(&canvas_->transform(), {0, 0}, {160, 100}, Color::white());
  img->gameObject()->AddComponent<FreeRoundedCorners>()->r = {40, 0, 0, 0};  // top-left only
  Frame();
  EXPECT_TRUE(Near(At(-79, 49), Color::black()));
  EXPECT_TRUE(Near(At(79, 49), Color::white()));
  EXPECT_TRUE(Near(At(-79, -49), Color::white()));
}

TEST_F(UIPixels, ARadialFillOfAQuarterCoversAQuarterOfTheImage) {
  Image* img = MakeImage(&canvas_->transform(), {0, 0}, {200, 200}, Color::white());
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = Image::Top;
  img->fillAmount = 0.25f;
  img->fillClockwise = true;
  Frame();
  const int total = CountLit(width_ / 2 - 100, height_ / 2 - 100, width_ / 2 + 100, height_ / 2 + 100);
  EXPECT_NEAR(total, 200 * 200 / 4, 400);
  // Clockwise from the top: the upper right quarter.
  EXPECT_TRUE(Near(At(50, 50), Color::white()));
  EXPECT_TRUE(Near(At(-50, 50), Color::black()));
  EXPECT_TRUE(Near(At(50, -50), Color::black()));
  img->fillClockwise = false;
  Frame();
  EXPECT_TRUE(Near(At(-50, 50), Color::white()));
  EXPECT_TRUE(Near(At(50, 50), Color::black()));
}

TEST_F(UIPixels, AHorizontalFillShowsItsShareFromTheOrigin) {
  Image* img = MakeImage(&canvas_->transform(), {0, 0}, {200, 40}, Color::white());
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  img->fillAmount = 0.3f;
  Frame();
  EXPECT_TRUE(Near(At(-90, 0), Color::white()));
  EXPECT_TRUE(Near(At(-45, 0), Color::white()));
  EXPECT_TRUE(Near(At(-35, 0), Color::black()));
}

TEST_F(UIPixels, ACanvasGroupAtHalfAlphaBlendsItsWholeSubtreeHalfway) {
  GameObject* panel = GameObject::Create("Panel", &canvas_->transform());
  panel->AddComponent<RectTransform>();
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage(&panel->transform(), {-40, 0}, {60, 60}, Color::white());
  MakeImage(&panel->transform(), {40, 0}, {60, 60}, Color::red());
  MakeImage(&canvas_->transform(), {0, 80}, {40, 40}, Color::white());  // outside the group
  Frame();
  EXPECT_NEAR(At(-40, 0).r, 0.5f, 0.03f);
  EXPECT_NEAR(At(40, 0).r, 0.5f, 0.03f);
  EXPECT_NEAR(At(40, 0).g, 0.0f, 0.03f);
  EXPECT_TRUE(Near(At(0, 80), Color::white()));
}

TEST_F(UIPixels, LaterSiblingsDrawOnTopAndAShadowSitsUnderItsGraphicOffset) {
  MakeImage(&canvas_->transform(), {0, 0}, {80, 80}, Color::red());
  Image* top = MakeImage(&canvas_->transform(), {20, 0}, {80, 80}, Color::green());
  auto* shadow = top->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = Color::blue();
  shadow->effectDistance = {10, -10};
  Frame();
  EXPECT_TRUE(Near(At(0, 0), Color::green()));
  EXPECT_TRUE(Near(At(-30, 0), Color::red()));
  // Below the green square's bottom edge, the shadow peeks out.
  EXPECT_TRUE(Near(At(30, -45), Color::blue()));
}

TEST_F(UIPixels, TextDrawsItsGlyphsInsideItsRectangle) {
  GameObject* go = GameObject::Create("Label", &canvas_->transform());
  go->AddComponent<RectTransform>()->sizeDelta = {200, 60};
  auto* text = go->AddComponent<Text>();
  text->text = "HI";
  text->fontSize = 48;
  text->fontStyle = FontStyle::Bold;
  Frame();
  const int inside = CountLit(width_ / 2 - 100, height_ / 2 - 30, width_ / 2 + 100, height_ / 2 + 30);
  const int outside = CountLit(0, 0, width_, height_) - inside;
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

TEST_F(UIPixels, AVectorPictureIsCutSharplyAtEverySize) {
  // A disc of radius 40 in the picture's box: at any size it covers 40 % of the image width
  // around the centre, with an edge no wider than about a pixel.
  const SpritePtr disc = ShapeField{}.Disc({0, 0}, 40).Bake(64);
  for (float size : {40.0f, 100.0f, 220.0f}) {
    SCOPED_TRACE(size);
    Image* img = MakeImage(&canvas_->transform(), {0, 0}, {size, size}, Color::white());
    img->sprite = disc;
    Frame();
    const float r = size * 0.4f;
    EXPECT_TRUE(Near(At(0, 0), Color::white()));
    EXPECT_TRUE(Near(At(r - 2, 0), Color::white()));
    EXPECT_TRUE(Near(At(r + 2, 0), Color::black()));
    EXPECT_TRUE(Near(At(0, -(r + 2)), Color::black()));
    // A corner of the image's square is outside the disc.
    EXPECT_TRUE(Near(At(size * 0.45f, size * 0.45f), Color::black()));
    img->gameObject()->SetActive(false);
  }
}

TEST_F(UIPixels, AnImageClippedToItsParentDrawsOnlyInsideTheParentsRoundedShape) {
  Image* face = MakeImage(&canvas_->transform(), {0, 0}, {200, 100}, Color::black().WithAlpha(0.0f));
  face->SetCornerRadius(50);
  // A white band wider than the face, standing over its right end.
  Image* band = MakeImage(face->transform(), {80, 0}, {120, 140}, Color::white());
  band->clipToParent = true;
  Frame();
  EXPECT_TRUE(Near(At(60, 0), Color::white()));
  // Beyond the face's right end and above its top the band is cut away...
  EXPECT_TRUE(Near(At(110, 0), Color::black()));
  EXPECT_TRUE(Near(At(60, 60), Color::black()));
  // ...and so is the face's rounded corner.
  EXPECT_TRUE(Near(At(97, 47), Color::black()));
}

TEST_F(UIPixels, ARawImageShowsItsTexture) {
  auto tex = std::make_shared<Texture>(1, 2);
  tex->SetPixel(0, 0, Color::red());   // bottom row
  tex->SetPixel(0, 1, Color::blue());  // top row
  tex->filterMode = FilterMode::Point;
  GameObject* go = GameObject::Create("Backdrop", &canvas_->transform());
  go->AddComponent<RectTransform>()->Stretch();
  go->AddComponent<RawImage>()->texture = tex;
  Frame();
  EXPECT_TRUE(Near(At(0, -60), Color::red()));
  EXPECT_TRUE(Near(At(0, 60), Color::blue()));
}

// A plain rectangle on whole pixels is drawn by the program that skips the shape work; its
// edges must still be where they were, and one between pixels must keep its soft edge.
TEST_F(UIPixels, APlainRectangleOnWholePixelsIsFilledToItsEdgesAndOneBetweenPixelsStaysSoft) {
  MakeImage(&canvas_->transform(), {-40, 0}, {40, 40}, Color::white());
  MakeImage(&canvas_->transform(), {40.25f, 0}, {40, 40}, Color::white());
  Frame();
  // The whole-pixel one: its first and last columns and rows are full, the next ones out empty.
  EXPECT_TRUE(Near(At(-60, 0), Color::white()));
  EXPECT_TRUE(Near(At(-21, 0), Color::white()));
  EXPECT_TRUE(Near(At(-40, 19), Color::white()));
  EXPECT_TRUE(Near(At(-40, -20), Color::white()));
  EXPECT_TRUE(Near(At(-61, 0), Color::black()));
  EXPECT_TRUE(Near(At(-20, 0), Color::black()));
  // The other, a quarter pixel over, covers three quarters of its first column.
  EXPECT_NEAR(At(20, 0).r, 0.75f, 0.12f);
  EXPECT_TRUE(Near(At(40, 0), Color::white()));
}

TEST(UIPlainQuads, OnlyUprightUnroundedImagesOnWholePixelsInsideTheirShapeArePlain) {
  struct Case {
    const char* what;
    float mode;
    Vector4 radii;
    Rect quad, shape;
    Vector3 corners[4];
    bool plain;
  };
  const Rect r{-10, -10, 20, 20};
  const Vector3 whole[4] = {{10, 20, 0}, {30, 20, 0}, {30, 40, 0}, {10, 40, 0}};
  const Vector3 half[4] = {{10.5f, 20, 0}, {30.5f, 20, 0}, {30.5f, 40, 0}, {10.5f, 40, 0}};
  const Vector3 turned[4] = {{20, 10, 0}, {30, 20, 0}, {20, 30, 0}, {10, 20, 0}};
  const Case cases[] = {
      {"an image on whole pixels", 0, {}, r, r, {whole[0], whole[1], whole[2], whole[3]}, true},
      {"half a pixel off", 0, {}, r, r, {half[0], half[1], half[2], half[3]}, false},
      {"turned", 0, {}, r, r, {turned[0], turned[1], turned[2], turned[3]}, false},
      {"a rounded corner", 0, {0, 4, 0, 0}, r, r, {whole[0], whole[1], whole[2], whole[3]}, false},
      {"text", 1, {}, r, r, {whole[0], whole[1], whole[2], whole[3]}, false},
      {"a fill", 3, {}, r, r, {whole[0], whole[1], whole[2], whole[3]}, false},
      {"a quad reaching past its shape", 0, {}, r, {-5, -5, 10, 10}, {whole[0], whole[1], whole[2], whole[3]}, false},
      {"a quad inside a larger shape", 0, {}, r, {-20, -20, 40, 40}, {whole[0], whole[1], whole[2], whole[3]}, true},
  };
  for (const Case& c : cases) {
    UIShape shape;
    shape.mode = c.mode;
    shape.radii = c.radii;
    shape.shapeRect = c.shape;
    EXPECT_EQ(UIMeshBuilder::IsPlain(shape, c.quad, c.corners), c.plain) << c.what;
  }
}

// A camera canvas hides what lies beyond its plane and is hidden by what stands nearer, whether
// it is drawn after the opaque meshes or, with all of them nearer, before them as a backdrop.
TEST_F(UIPixels, ACameraCanvasHidesWhatLiesBeyondItsPlaneAndNothingNearer) {
  Camera* cam = Camera::main();
  cam->transform()->SetPosition({0, 0, -5});
  auto* c = canvas_->GetComponent<Canvas>();
  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  c->planeDistance = 50;
  GameObject* go = GameObject::Create("Sky", &canvas_->transform());
  go->AddComponent<RectTransform>()->Stretch();
  go->AddComponent<Image>()->color = Color::blue();
  // An unlit red cube straight ahead, and one off to the side that is moved about.
  auto cube = [](Vector3 at, float size) {
    GameObject* g = GameObject::Create("Cube");
    g->AddComponent<MeshFilter>()->mesh = Primitives::Cube();
    g->AddComponent<MeshRenderer>(MakeMaterial("Unlit", Color::red()));
    g->transform().SetPosition(at);
    g->transform().SetLocalScale(Vector3::one() * size);
    return g;
  };
  cube({0, 0, 0}, 1);
  GameObject* side = cube({0, 0, 0}, 4);
  struct Case {
    const char* what;
    Vector3 sideAt;  // the side cube's centre: ahead of the camera by z + 5
    bool sideShows;
  };
  const Case cases[] = {
      {"both cubes nearer than the plane", {6, 6, 20}, true},
      {"the side cube beyond the plane", {24, 24, 80}, false},
      {"the side cube across the plane", {12, 12, 45}, true},
  };
  for (const Case& k : cases) {
    side->transform().SetPosition(k.sideAt);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::red())) << k.what;
    EXPECT_TRUE(Near(At(-100, -100), Color::blue())) << k.what;
    Vector3 p = cam->WorldToScreenPoint(k.sideAt);
    EXPECT_TRUE(Near(PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)), k.sideShows ? Color::red() : Color::blue()))
        << k.what;
  }
}

}  // namespace
