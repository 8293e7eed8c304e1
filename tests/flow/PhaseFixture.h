// A small game scene for the phase flow: the five canvases with their roles, one button on the
// menu, the phase objects, and plain win and lose panels for each edition. Registered as a
// scene so continue and retry can reload it. The game behind the flow is a stand-in: its
// runs collect runGems, and it goes round kLayouts layouts.
#pragma once

#include "FlowFixture.h"
#include "flow/GameHooks.h"
#include "flow/GameSceneInit.h"
#include "flow/GameScript.h"
#include "flow/OnClick.h"
#include "flow/RunTally.h"
#include "flow/StaticObjects.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/CanvasChecker.h"
#include "ui_kit/CanvasSetup.h"

namespace test {

class PhaseTest : public FlowTest {
 protected:
  static constexpr int kScene = 7;
  static constexpr int kLayouts = 29;
  // The time a run's end waits before its panel, as the game does.
  static constexpr float kEndTime = 1.0f;

  void SetUp() override {
    FlowTest::SetUp();
    eng::Screen::SetSize(405, 720);
    runGems = 0;
    GameHooks::runGems = [this] { return runGems; };
    GameHooks::levelCount = [] { return kLayouts; };
    RunTally::Reset();
    eng::SceneManager::Register(kScene, "Phases", [this] { Build(); });
    world().LoadSceneNow(kScene);
    Step();  // the menu opens before the first frame's updates
  }
  void TearDown() override {
    eng::SceneManager::ClearRegistry();
    GameHooks::Clear();
    FlowTest::TearDown();
  }

  eng::GameObject* Canvas(const char* name, CanvasType role) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::Canvas>();
    go->AddComponent<eng::CanvasScaler>();
    go->AddComponent<CanvasSetup>()->canvasType = role;
    return go;
  }

  static eng::GameObject* Panel(const char* name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
  }

  void Build() {
    ++builds;
    menu = Canvas("Menu", CanvasType::Menu);
    game = Canvas("Game", CanvasType::Game);
    level = Canvas("Level", CanvasType::Level);
    coins = Canvas("Coins", CanvasType::Coins);
    settings = Canvas("Settings", CanvasType::Settings);
    // A 200 x 100 button in the middle of the menu: on a 405 x 720 screen it covers
    // x 146..259 and y 332..388 in pixels.
    button = eng::GameObject::Create("Button", &menu->transform());
    button->AddComponent<eng::RectTransform>()->sizeDelta = {200, 100};
    button->AddComponent<eng::Image>();

    eng::GameObject* flow = eng::GameObject::Create("GameScript");
    gameScript = flow->AddComponent<GameScript>();
    flow->AddComponent<StaticObjects>();
    flow->AddComponent<GameSceneInit>();
    flow->AddComponent<OnClick>();
    flow->AddComponent<CanvasChecker>();
    for (GameScript::Version* set : {&gameScript->vandor, &gameScript->quillet, &gameScript->maro, &gameScript->zephra}) {
      set->version = Panel("InGame", &game->transform());
      set->winPanel = Panel("Win", &game->transform());
      set->losePanel = Panel("Lose", &game->transform());
    }
  }

  // Taps that reach the menu button, and that miss every UI element.
  static constexpr eng::Vector2 kOnButton{202, 360};
  static constexpr eng::Vector2 kBeside{202, 120};

  void StartRun() {
    Tap(kBeside);
    ASSERT_TRUE(SA::IsGame());
  }

  eng::GameObject *menu = nullptr, *game = nullptr, *level = nullptr, *coins = nullptr, *settings = nullptr;
  eng::GameObject* button = nullptr;
  GameScript* gameScript = nullptr;
  int builds = 0;
  int runGems = 0;
};

}  // namespace test
