// The overlay canvases go on after the scene's multisampled picture is resolved: the scene's
// edges are smoothed by the quality's samples, the interface's pixels are the same at every
// quality, as its shapes and texts smooth their own edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"
#include "support/Offscreen.h"
#include "ui/UITestScene.h"

using namespace eng;

namespace {

class OverlayAfterResolve : public test::Offscreen {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    saved_ = QualitySettings::antiAliasing;
  }
  void TearDown() override {
    QualitySettings::antiAliasing = saved_;
    Offscreen::TearDown();
  }

  // A turned white cube on the left half of the view, and on the right half an interface:
  // a turned plain panel (its edges are the quad's own), a rounded button and a caption.
  void BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -6});
    cam->AddComponent<Camera>()->backgroundColor = Color::black();
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetPosition({-1.6f, 0, 0});
    cube->transform().SetRotation(Quaternion::Euler(25, 35, 10));
    cube->AddComponent<MeshFilter>()->mesh = Primitives::Cube();
    cube->AddComponent<MeshRenderer>(MakeMaterial("Unlit", Color::white()));

    GameObject* canvas = uitest::MakeCanvas();
    Image* panel = uitest::MakeImage(&canvas->transform(), {60.3f, 50.7f}, {70.5f, 40.2f}, Color{0.2f, 0.8f, 0.4f});
    panel->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 17));
    uitest::MakeImage(&canvas->transform(), {60, -20}, {90, 44}, Color{1.0f, 0.6f, 0.1f})->SetCornerRadius(18);
    GameObject* label = GameObject::Create("Caption", &canvas->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {100, 40};
    label->transform().SetLocalPosition({60, -75, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "TAP";
    text->fontSize = 30;
  }

  std::vector<std::uint8_t> FrameAt(int samples) {
    QualitySettings::antiAliasing = samples;
    Frame();
    return pixels_;
  }

  // Pixels of the columns [x0, x1) where the two pictures differ by more than one step.
  int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x0, int x1) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
        for (int c = 0; c < 3; ++c)
          if (std::abs(a[i + c] - b[i + c]) > 1) {
            ++n;
            break;
          }
      }
    return n;
  }

  int saved_ = 2;
};

TEST_F(OverlayAfterResolve, TheSceneIsSmoothedByTheQualitysSamplesAndTheInterfaceIsTheSameAtEvery) {
  BuildScene();
  const std::vector<std::uint8_t> low = FrameAt(0);
  const std::vector<std::uint8_t> high = FrameAt(2);
  const std::vector<std::uint8_t> again = FrameAt(0);
  // The same picture twice at one quality: nothing else changes between the frames.
  EXPECT_EQ(Differing(low, again, 0, width_), 0);
  // The cube's edges take the samples: on the left half, the edge pixels differ.
  EXPECT_GT(Differing(low, high, 0, width_ / 2), 20);
  // The interface, turned panel included, is pixel for pixel the same.
  EXPECT_EQ(Differing(low, high, width_ / 2, width_), 0);
  // And it is there to compare: the panel, the button and the caption drew.
  EXPECT_TRUE(Near(PixelAt(width_ / 2 + 60, height_ / 2 + 50), Color{0.2f, 0.8f, 0.4f}));
  EXPECT_TRUE(Near(PixelAt(width_ / 2 + 60, height_ / 2 - 20), Color{1.0f, 0.6f, 0.1f}));
}

}  // namespace
