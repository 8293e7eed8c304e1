// The interface at every window shape from a tall phone to a landscape window: on the menu,
// the settings, a run, and the win and lose panels of every edition, no two of its boxes
// (buttons, texts, the counter, bars, marks, cards) overlap unless one holds the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameSceneFixture.h"
#include "flow/LevelFillBar.h"
#include "flow/SA.h"
#include "flow/StaticObjects.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/Button.h"
#include "ui_kit/CoinBar.h"
#include "ui_kit/StageScript.h"
#include "world/GemScript.h"

namespace test {
namespace {

struct Box {
  eng::Transform* owner;
  std::string name;
  float x0, y0, x1, y1;  // screen pixels
};

// The screen rectangle of a part of an element's rectangle (element units).
Box ScreenBox(eng::Transform& t, const std::string& name, eng::Rect local) {
  const eng::Matrix4x4 m = t.gameObject()->GetComponent<eng::RectTransform>()->localToScreenMatrix();
  Box b{&t, name, 1e9f, 1e9f, -1e9f, -1e9f};
  for (eng::Vector2 c : {local.min(), local.max(), eng::Vector2{local.x, local.y + local.height}, eng::Vector2{local.x + local.width, local.y}}) {
    const eng::Vector3 p = m.MultiplyPoint3x4({c.x, c.y, 0});
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Where a text's letters are: its laid-out size, kept inside its box when it shrinks to fit.
eng::Rect GlyphRect(eng::Text& text, eng::Rect r) {
  eng::Vector2 size = text.preferredSize();
  size.y = std::min(size.y, text.fontSize);
  if (text.resizeTextForBestFit) size = {std::min(size.x, r.width), std::min(size.y, r.height)};
  float x = r.center().x - size.x * 0.5f;
  if (text.alignment == eng::TextAnchor::MiddleLeft) x = r.x;
  return {x, r.center().y - size.y * 0.5f, size.x, size.y};
}

void Collect(eng::Transform& t, float alpha, std::vector<Box>& out) {
  eng::GameObject* go = t.gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* group = go->GetComponent<eng::CanvasGroup>()) alpha *= group->alpha;
  if (alpha < 0.05f) return;
  auto* rt = go->GetComponent<eng::RectTransform>();
  const std::string name = go->name;
  std::size_t skipChild = static_cast<std::size_t>(-1);
  if (rt) {
    const bool whole = go->GetComponent<ButtonScript>() || go->GetComponent<CoinBar>() || go->GetComponent<LevelFillBar>() ||
                       go->GetComponent<ChangeGem>() || name == "Card";
    if (whole) out.push_back(ScreenBox(t, name, rt->rect()));
    // A button's scaling part is the button; what hangs beside it is looked at on its own.
    if (go->GetComponent<ButtonScript>()) skipChild = 0;
    else if (whole && name != "Card") return;
    if (auto* stages = go->GetComponent<StageScript>(); stages && t.childCount() > 0) {
      eng::Rect span = rt->rect();
      const float half = static_cast<float>(t.childCount()) * 29.0f;
      out.push_back(ScreenBox(t, name, {-half, span.y, 2 * half, span.height}));
      return;
    }
    auto* text = go->GetComponent<eng::Text>();
    if (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a * alpha > 0.05f)
      out.push_back(ScreenBox(t, name + " \"" + text->text + "\"", GlyphRect(*text, rt->rect())));
  }
  for (std::size_t i = 0; i < t.children().size(); ++i)
    if (i != skipChild) Collect(*t.children()[i], alpha, out);
}

bool Holds(const Box& a, const Box& b) {
  for (eng::Transform* t = b.owner; t; t = t->parent())
    if (t == a.owner) return true;
  return false;
}

class Layout : public GameSceneTest {
 protected:
  // Every pair of shown boxes that overlaps by more than a pixel each way.
  std::vector<std::string> Overlaps() {
    std::vector<Box> boxes;
    for (eng::Transform* root : world().rootTransforms())
      if (root->gameObject()->GetComponent<eng::Canvas>()) Collect(*root, 1.0f, boxes);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        if (Holds(a, b) || Holds(b, a)) continue;
        const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        if (w > 1.0f && h > 1.0f) found.push_back(a.name + " / " + b.name);
      }
    return found;
  }
  // Long enough for every pop-in cascade and popup to settle.
  void Settle() { Step(60); }
};

TEST_F(Layout, NoTwoBoxesOverlapAtAnyWindowShape) {
  struct Shape {
    const char* name;
    int w, h;
  } shapes[] = {{"9:21", 360, 840}, {"9:16", 405, 720}, {"2:3", 600, 900}, {"3:4", 540, 720}, {"16:9", 960, 540}};
  for (const Shape& shape : shapes)
    for (Version edition : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
      const std::string where = std::string(shape.name) + " " + content::EditionName(edition);
      eng::Screen::SetSize(shape.w, shape.h);
      Open(edition);
      Settle();
      EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << where << " menu";
      StaticObjects::scr->OpenSettings();
      Settle();
      EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << where << " settings";
      StaticObjects::scr->OpenMenu();
      Step();
      SA::StartGame();
      SA::SetFill(0.4f);
      SA::Stages(5);
      Settle();
      EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << where << " run";
      SA::End(true, 0.0f);
      Settle();
      EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << where << " win";
      Open(edition);
      SA::StartGame();
      SA::End(false, 0.0f);
      Settle();
      EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << where << " lose";
    }
}

}  // namespace
}  // namespace test
