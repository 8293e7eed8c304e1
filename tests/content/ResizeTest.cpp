// A window turned between portrait and landscape while the game runs: in every phase (the
// loading screen with its consent dialog, the menu, the settings, a run, the win and lose
// panels) each shown box of the interface lands where a game started at the new size puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "content/GameSceneFixture.h"
#include "flow/ConsentDialog.h"
#include "flow/SA.h"
#include "flow/StaticObjects.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace test {
namespace {

struct Size {
  int w, h;
};

// A screen box in pixels: left, bottom, width, height.
struct Box {
  float x, y, w, h;
};
// Every shown element's screen box, by its path from the canvas.
using Boxes = std::map<std::string, Box>;

Box BoxOf(const eng::RectTransform& rt) {
  const eng::Rect r = rt.rect();
  const eng::Matrix4x4 m = rt.localToScreenMatrix();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (eng::Vector2 c : {r.min(), r.max(), eng::Vector2{r.x, r.y + r.height}, eng::Vector2{r.x + r.width, r.y}}) {
    const eng::Vector3 p = m.MultiplyPoint3x4({c.x, c.y, 0});
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::string Text(const Box& b) {
  std::ostringstream o;
  o << std::lround(b.x) << ',' << std::lround(b.y) << ' ' << std::lround(b.w) << 'x' << std::lround(b.h);
  return o.str();
}

// The same place give or take what a button's breathing moves (5% of the button, which
// takes its icon a few pixels along): the two games stand at other moments of the pulse. A
// layout left at the old size is off by far more (a canvas matched to the wrong side is
// scaled two to three times; a backdrop sized for the old screen misses a third of it).
bool Near(const Box& a, const Box& b) {
  const float screen = static_cast<float>(std::max(eng::Screen::width, eng::Screen::height));
  const float slack = std::max({3.0f, 0.06f * std::max(b.w, b.h), 0.012f * screen});
  return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack && std::abs(a.w - b.w) <= slack &&
         std::abs(a.h - b.h) <= slack;
}

void Collect(eng::Transform& t, const std::string& path, float alpha, Boxes& out) {
  eng::GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* group = go->GetComponent<eng::CanvasGroup>()) alpha *= group->alpha;
  if (alpha < 0.05f) return;
  const std::string here = path + "/" + go->name;
  if (auto* rt = go->GetComponent<eng::RectTransform>()) {
    // Names repeat among siblings; the first keeps the plain path, the rest are numbered.
    std::string key = here;
    for (int n = 2; out.count(key); ++n) key = here + "#" + std::to_string(n);
    out[key] = BoxOf(*rt);
  }
  for (eng::Transform* c : t.children()) Collect(*c, here, alpha, out);
}

// The lines of two box lists that differ, one a line, "path: live / fresh".
std::string Differences(const Boxes& live, const Boxes& fresh) {
  std::ostringstream o;
  for (const auto& [path, box] : fresh) {
    auto it = live.find(path);
    if (it == live.end()) o << path << ": missing / " << Text(box) << '\n';
    else if (!Near(it->second, box)) o << path << ": " << Text(it->second) << " / " << Text(box) << '\n';
  }
  for (const auto& [path, box] : live)
    if (!fresh.count(path)) o << path << ": " << Text(box) << " / missing\n";
  return o.str();
}

class Resize : public GameSceneTest {
 protected:
  Boxes Shown() {
    Boxes out;
    for (eng::Transform* root : world().rootTransforms())
      if (root->gameObject()->GetComponent<eng::Canvas>()) Collect(*root, "", 1.0f, out);
    return out;
  }

  // Opens the game scene at one size, goes to a phase, turns the window to the other size
  // and lets a frame pass; the same frames at the other size from the start give the boxes
  // to compare with.
  void ExpectLikeAFreshStart(const char* phase, const std::function<void()>& open, const std::function<void()>& enter,
                             Size from, Size to) {
    SCOPED_TRACE(std::string(phase) + " " + std::to_string(from.w) + "x" + std::to_string(from.h) + " to " +
                 std::to_string(to.w) + "x" + std::to_string(to.h));
    eng::Screen::SetSize(to.w, to.h);
    open();
    enter();
    Step(2);
    const Boxes fresh = Shown();
    ASSERT_FALSE(fresh.empty());

    eng::Screen::SetSize(from.w, from.h);
    open();
    enter();
    eng::Screen::SetSize(to.w, to.h);
    Step(2);
    EXPECT_EQ(Differences(Shown(), fresh), "");
  }
  void ExpectBothWays(const char* phase, const std::function<void()>& open, const std::function<void()>& enter) {
    ExpectLikeAFreshStart(phase, open, enter, kPortrait, kLandscape);
    ExpectLikeAFreshStart(phase, open, enter, kLandscape, kPortrait);
  }

  static constexpr Size kPortrait{405, 720}, kLandscape{960, 540};
};

TEST_F(Resize, EveryPhaseIsLaidOutAgainAsAFreshStartAtTheNewSize) {
  for (Version edition : {Version::vandor, Version::quillet}) {
    SCOPED_TRACE(content::EditionName(edition));
    auto open = [&] {
      Open(edition);
      Step(60);
    };
    ExpectBothWays("menu", open, [] {});
    ExpectBothWays("settings", open, [this] {
      StaticObjects::scr->OpenSettings();
      Step(60);
    });
    ExpectBothWays("run", open, [this] {
      SA::StartGame();
      SA::SetFill(0.4f);
      SA::Stages(5);
      Step(60);
    });
    ExpectBothWays("win", open, [this] {
      SA::StartGame();
      SA::End(true, 0.0f);
      Step(90);
    });
    ExpectBothWays("lose", open, [this] {
      SA::StartGame();
      SA::End(false, 0.0f);
      Step(90);
    });
  }
}

TEST_F(Resize, TheLoadingScreenAndItsConsentDialogFollowTheWindow) {
  auto boot = [this] {
    Values::privacyPolicyAccepted = false;
    Boot();
    ASSERT_TRUE(StepUntil([] { return content::ShownAlert() != nullptr; }, 120));
    Step(60);
  };
  ExpectBothWays("consent", boot, [] {});
}

}  // namespace
}  // namespace test
