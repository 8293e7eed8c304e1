// The end panels' outcome words, read off the rendered pixels: in every edition and for both
// outcomes they stand out from the bar (or card) behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui_kit/EditionLooks.h"
#include "content/Panels.h"
#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/Offscreen.h"
#include "ui_kit/ReadableText.h"
#include "ui_kit/Resources.h"

namespace test {
namespace {

class EndBarPixels : public Offscreen {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    saved_ = Config::DesignSettings::version;
  }
  void TearDown() override {
    content::ApplyEdition(saved_);
    Offscreen::TearDown();
  }

  // The panel of that edition, zoomed so its outcome bar fills the middle of the picture.
  void ShowPanel(Version edition, bool win) {
    content::ApplyEdition(edition);
    eng::GameObject* panel = nullptr;
    {
      eng::BuildScope scope;
      eng::GameObject::Create("Camera")->AddComponent<eng::Camera>()->backgroundColor = eng::Color::black();
      eng::GameObject::Create("Resources")->AddComponent<Resources>();
      eng::GameObject* canvas = eng::GameObject::Create("Canvas");
      canvas->AddComponent<eng::RectTransform>();
      canvas->AddComponent<eng::Canvas>();
      eng::GameObject* zoom = eng::GameObject::Create("Zoom", &canvas->transform());
      zoom->AddComponent<eng::RectTransform>()->sizeDelta = {720, 1280};
      zoom->transform().SetLocalScale({kZoom, kZoom, 1});
      // The bar stands 380 units above the panel's centre.
      zoom->transform().SetLocalPosition({0, -380 * kZoom, 0});
      content::WinTexts texts;
      panel = win ? content::BuildWinPanel(&zoom->transform(), edition, texts) : content::BuildLosePanel(&zoom->transform(), edition);
    }
    panel->SetActive(true);
    // The cascade of the panel's groups is over within half a second.
    for (int i = 0; i < 45; ++i) Step();
    Frame();
  }

  // The contrast between the plate beside the words and the pixel of the words that differs
  // from it most.
  float WordContrast() const {
    const int cx = width_ / 2, cy = height_ / 2;
    const eng::Color plate = PixelAt(cx - 104, cy);
    float best = 1.0f;
    for (int y = cy - 10; y <= cy + 10; ++y)
      for (int x = cx - 90; x <= cx + 90; ++x) best = std::max(best, ReadableText::Contrast(plate, PixelAt(x, y)));
    return best;
  }

  void ClearWorld() {
    const std::vector<eng::Transform*> roots = world().rootTransforms();
    for (eng::Transform* root : roots) world().Destroy(root->gameObject());
    Step();
  }

  static constexpr float kZoom = 0.34f;
  Version saved_{};
};

TEST_F(EndBarPixels, TheOutcomeWordsStandOutFromTheirBarInEveryEdition) {
  for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra})
    for (bool win : {true, false}) {
      SCOPED_TRACE(std::string(content::EditionName(edition)) + (win ? " win" : " lose"));
      ShowPanel(edition, win);
      // Large bold words; 3 is the least contrast for them to be read at a glance.
      EXPECT_GE(WordContrast(), 3.0f);
      ClearWorld();
    }
}

}  // namespace
}  // namespace test
