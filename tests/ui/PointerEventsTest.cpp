// Ray-casts at the pointer and the down / up / click rules, headless: no GPU needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "support/Harness.h"
#include "ui/UITestScene.h"

using namespace eng;
using uitest::MakeCanvas;
using uitest::MakeImage;

namespace {

// Records what it receives, in order.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEventData&) override { log->push_back(gameObject()->name + " down"); }
  void OnPointerUp(const PointerEventData&) override { log->push_back(gameObject()->name + " up"); }
  void OnPointerClick(const PointerEventData&) override { log->push_back(gameObject()->name + " click"); }
};

class PointerEvents : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    Screen::SetSize(400, 400);
    canvas_ = MakeCanvas();
  }
  Image* Button(const char* name, Vector2 centre, Vector2 size = {100, 100}) {
    Image* img = MakeImage(&canvas_->transform(), centre, size, Color::white(), name);
    img->gameObject()->AddComponent<Recorder>()->log = &log_;
    return img;
  }
  // Canvas-centre coordinates to screen pixels.
  static Vector2 P(float x, float y) { return {200 + x, 200 + y}; }
  GameObject* TopAt(Vector2 p) { return world().GetSystem<UISystem>().Raycast(p); }

  GameObject* canvas_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(PointerEvents, RaycastsFindTheTopMostTargetAndSkipNonTargets) {
  Image* below = Button("below", {0, 0});
  Image* above = Button("above", {30, 0});
  Image* glass = MakeImage(&canvas_->transform(), {0, 0}, {300, 300}, Color::clear(), "glass");
  glass->raycastTarget = false;
  std::vector<GameObject*> hits;
  world().GetSystem<UISystem>().RaycastAll(P(10, 0), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], above->gameObject());
  EXPECT_EQ(hits[1], below->gameObject());
  EXPECT_EQ(TopAt(P(-40, 0)), below->gameObject());
  EXPECT_EQ(TopAt(P(150, 150)), nullptr);
  above->gameObject()->SetActive(false);
  EXPECT_EQ(TopAt(P(10, 0)), below->gameObject());
}

TEST_F(PointerEvents, AHigherSortingOrderCanvasIsHitFirst) {
  GameObject* front = MakeCanvas(5);
  Image* a = MakeImage(&front->transform(), {0, 0}, {50, 50}, Color::white(), "front");
  Button("back", {0, 0});
  EXPECT_EQ(TopAt(P(0, 0)), a->gameObject());
}

TEST_F(PointerEvents, ACanvasGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
  Button("under", {0, 0});
  GameObject* panel = GameObject::Create("Panel", &canvas_->transform());
  panel->AddComponent<RectTransform>();
  auto* group = panel->AddComponent<CanvasGroup>();
  MakeImage(&panel->transform(), {0, 0}, {200, 200}, Color::white(), "cover");
  EXPECT_EQ(TopAt(P(0, 0))->name, "cover");
  group->blocksRaycasts = false;
  EXPECT_EQ(TopAt(P(0, 0))->name, "under");
}

TEST_F(PointerEvents, AClickNeedsDownAndUpOnTheSameObject) {
  Button("left", {-100, 0});
  Button("right", {100, 0});
  Tap(P(-100, 0));
  EXPECT_EQ(log_, (std::vector<std::string>{"left down", "left up", "left click"}));

  log_.clear();
  PressAt(P(-100, 0));
  Step();
  ReleaseAt(P(100, 0));  // slid off onto the other button
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"left down", "left up"}));
}

// A tap quicker than a frame goes down and up between two frames; so can a second press.
// Each reaches the element under it, where it happened.
TEST_F(PointerEvents, PressesAndReleasesWithinOneFrameEachReachTheirElement) {
  Button("left", {-100, 0});
  Button("right", {100, 0});
  PressAt(P(-100, 0));
  ReleaseAt(P(-100, 0));
  PressAt(P(100, 0));
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"left down", "left up", "left click", "right down"}));
  ReleaseAt(P(100, 0));
  Step();
  EXPECT_EQ(log_.back(), "right click");
}

// The click of a quick tap hides the panel it was on; in that same frame, tap-to-start asks
// whether the press was on the UI, and it was.
TEST_F(PointerEvents, AQuickTapThatHidesItsPanelStillCountsAsOnTheUI) {
  struct Hider : Behaviour, IPointerClickHandler {
    void OnPointerClick(const PointerEventData&) override { gameObject()->SetActive(false); }
  };
  struct Asker : Behaviour {
    int downs = 0, overUI = 0;
    void Update() override {
      if (!Input::GetMouseButtonDown(0)) return;
      ++downs;
      overUI += EventSystem::IsPointerOverGameObject() ? 1 : 0;
    }
  };
  Image* back = MakeImage(&canvas_->transform(), {0, 0}, {100, 100}, Color::white(), "back");
  back->gameObject()->AddComponent<Hider>();
  auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
  Step();
  PressAt(P(0, 0));
  ReleaseAt(P(0, 0));
  Step();
  EXPECT_FALSE(back->gameObject()->activeSelf());
  EXPECT_EQ(asker->downs, 1);
  EXPECT_EQ(asker->overUI, 1);
  // The next tap at the same place, with the panel gone, is not on the UI.
  Tap(P(0, 0));
  EXPECT_EQ(asker->downs, 2);
  EXPECT_EQ(asker->overUI, 1);
}

TEST_F(PointerEvents, AnImageWithoutHandlersPassesThePressToItsParentButton) {
  Image* button = Button("button", {0, 0}, {200, 100});
  MakeImage(button->transform(), {0, 0}, {50, 50}, Color::white(), "icon");
  Tap(P(0, 0));
  EXPECT_EQ(log_, (std::vector<std::string>{"button down", "button up", "button click"}));
}

TEST_F(PointerEvents, ThePointerIsOverTheUIOnlyAboveARaycastTarget) {
  Button("button", {0, 0});
  Input::PointerMove(P(0, 0));
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  Input::PointerMove(P(150, 150));
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerEvents, HandlersSeeThePressBeforeUpdatesRunInTheSameFrame) {
  // A behaviour that asks in Update whether a fresh press was on the UI, as tap-to-start does.
  struct Asker : Behaviour {
    bool sawDownOverUI = false;
    void Update() override {
      if (Input::GetMouseButtonDown(0)) sawDownOverUI = EventSystem::IsPointerOverGameObject();
    }
  };
  Button("button", {0, 0});
  auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
  Step();
  PressAt(P(0, 0));
  Step();
  EXPECT_TRUE(asker->sawDownOverUI);
  EXPECT_EQ(log_.front(), "button down");
}

TEST_F(PointerEvents, AnchorsPlaceElementsAgainstTheirParentsEdges) {
  // Anchored to the top right corner, pivot in its own top right corner.
  Image* corner = MakeImage(&canvas_->transform(), {0, 0}, {40, 40}, Color::white(), "corner");
  auto* rt = corner->gameObject()->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
  EXPECT_EQ(TopAt({395, 395}), corner->gameObject());
  EXPECT_EQ(TopAt({355, 355}), nullptr);
  // A stretched element fills its parent minus its inset.
  Image* bar = MakeImage(&canvas_->transform(), {0, 0}, {-20, -380}, Color::white(), "bar");
  auto* brt = bar->gameObject()->GetComponent<RectTransform>();
  ASSERT_NE(brt, nullptr);
  brt->anchorMin = {0, 0};
  brt->anchorMax = {1, 1};
  EXPECT_FLOAT_EQ(brt->rect().width, 380);
  EXPECT_FLOAT_EQ(brt->rect().height, 20);
  EXPECT_EQ(TopAt({15, 200}), bar->gameObject());
  EXPECT_EQ(TopAt({5, 200}), nullptr);
}

struct ScalerCase {
  int width, height;
  float match;
  float expectedScale;
};

class CanvasScaling : public test::Harness, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaling, MatchesTheReferenceByWidthOrHeight) {
  const ScalerCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  GameObject* go = MakeCanvas();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  scaler->matchWidthOrHeight = c.match;
  auto* canvas = go->GetComponent<Canvas>();
  EXPECT_NEAR(canvas->effectiveScaleFactor(), c.expectedScale, 1e-4f);
  // Whatever the screen, the matched side of the canvas is the reference length.
  if (c.match == 0.0f) {
    EXPECT_NEAR(canvas->size().x, 720.0f, 0.01f);
  } else if (c.match == 1.0f) {
    EXPECT_NEAR(canvas->size().y, 1280.0f, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScalerCase{405, 720, 0.0f, 0.5625f},     // 9:16 phone, by width
                                           ScalerCase{1080, 1440, 1.0f, 1.125f},    // 3:4 tablet, by height
                                           ScalerCase{708, 1200, 0.0f, 708.0f / 720.0f},  // aspect 0.59, by width
                                           ScalerCase{720, 2560, 0.5f, 1.41421356f}));    // halfway: geometric mean

}  // namespace
