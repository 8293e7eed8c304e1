// Putting the hopper's scene together from the template's builders and the run.
#include "hopper/Scene.h"

#include <string>

#include "flow/Config.h"
#include "flow/EditionSets.h"
#include "flow/GameHooks.h"
#include "flow/GameScript.h"
#include "flow/Initialize.h"
#include "flow/PhaseFlow.h"
#include "flow/LevelFillBar.h"
#include "flow/SA.h"
#include "flow/SceneFade.h"
#include "flow/StartCondition.h"
#include "flow/Values.h"
#include "hopper/Run.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui_kit/EditionLooks.h"
#include "ui_kit/IconSets.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/UIGradient.h"
#include "ui_kit/UiBuild.h"

namespace hopper {
namespace {

using content::EditionLook;
using content::LookOf;
using eng::Color;
using eng::GameObject;
using eng::Transform;

constexpr int kCrates = 6, kStripes = 7;

Version Chosen() { return Config::DesignSettings::version; }

GameObject* Box(const char* name, Color color, eng::Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<eng::MeshFilter>()->mesh = eng::Primitives::Cube();
  go->AddComponent<eng::MeshRenderer>(eng::MakeMaterial("Toon", color));
  go->transform().SetLocalScale(size);
  return go;
}

// The panel's figures, read from the run each time the panel opens.
class EndFigures : public eng::Behaviour {
 public:
  eng::Text* distance = nullptr;
  eng::Text* gems = nullptr;
  void OnEnable() override {
    const HopperRun* run = HopperRun::scr;
    if (!run) return;
    if (distance) distance->text = std::to_string(static_cast<int>(run->distance())) + " M";
    std::string won(1, '+');
    won += std::to_string(run->gems()) + " GEMS";
    if (gems) gems->text = won;
  }
};

// The distance so far over the run, in whole metres.
class DistanceLabel : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  void Update() override {
    const int metres = HopperRun::scr ? static_cast<int>(HopperRun::scr->distance()) : 0;
    if (!text || metres == shown_) return;
    shown_ = metres;
    text->text = std::to_string(metres) + " M";
  }

 private:
  int shown_ = -1;
};

// The player's gems on the coins canvas, shown again whenever they change.
class GemCounter : public eng::Behaviour {
 public:
  static inline GemCounter* scr = nullptr;
  eng::Text* text = nullptr;
  void Awake() override { scr = this; }
  void OnDestroy() override {
    if (scr == this) scr = nullptr;
  }
  void Refresh() {
    if (text) text->text = std::to_string(Values::gems);
  }
};

GameObject* EndPanel(Transform* parent, Version edition, bool win) {
  const EditionLook& look = LookOf(edition);
  GameObject* panel = content::UiFill(std::string(win ? "WinPanel_" : "LosePanel_") + content::EditionName(edition), parent);
  Transform* card = content::Card(panel, look, {620, 720}, 0);
  content::UiLabel("Title", card, {0, 250}, {560, 110}, win ? "GOAL!" : "CRASHED", 96, look.ink, true);
  auto* figures = panel->AddComponent<EndFigures>();
  figures->distance = content::UiLabel("Distance", card, {0, 120}, {560, 90}, "", 72, look.softInk);
  const content::ButtonLook big{UIButtonSize::Large, UIColors::green, 140.0f, 60.0f, false};
  if (win) {
    figures->gems = content::UiLabel("Gems", card, {0, 10}, {560, 80}, "", 60, look.gem);
    content::UiButton(kNextButton, card, {0, -200}, "NEXT", big, [] { if (GameScript::scr) GameScript::scr->Option(); });
  } else {
    content::UiButton(kContinueButton, card, {0, -60}, "CONTINUE", content::WithIcon(big, UIIcon::Ad),
                      [] { if (GameScript::scr) GameScript::scr->OptionReward(); });
    content::UiButton(kRetryButton, card, {0, -230}, "RETRY", {UIButtonSize::Medium, UIColors::grey, 100.0f, 44.0f, true},
                      [] { if (GameScript::scr) GameScript::scr->Option(); });
  }
  panel->SetActive(false);
  return panel;
}

GameScript::Version BuildSet(Transform* game, Version edition) {
  GameScript::Version set;
  set.version = content::UiFill(std::string("InGame_") + content::EditionName(edition), game);
  set.version->AddComponent<DistanceLabel>()->text =
      content::UiLabel("Distance", &set.version->transform(), {0, 340}, {400, 110}, "0 M", 96, Color::white(), true);
  set.version->SetActive(false);
  set.winPanel = EndPanel(game, edition, true);
  set.losePanel = EndPanel(game, edition, false);
  return set;
}

void BuildCanvases(GameScript* gameScript) {
  const EditionLook& look = LookOf(Chosen());
  GameObject* resources = GameObject::Create("Resources");
  content::GiveIcons(*resources->AddComponent<Resources>());

  // The level's caption and its progress bar at the top.
  GameObject* level = content::UiCanvas("LevelCanvas", CanvasType::Level, 10);
  GameObject* caption = content::UiLabel("Level", &level->transform(), {0, 530}, {500, 90}, "", 64, Color::white(), true)->gameObject();
  caption->AddComponent<LevelText>();
  eng::Image* fill = content::UiFillBar("FillBar", &level->transform(), {0, 455}, {480, 36}, look.dim, look.gem, 6);
  fill->gameObject()->transform().parent()->gameObject()->AddComponent<LevelFillBar>()->image = eng::Ref<eng::Image>(fill);

  // The player's gems, top right.
  GameObject* coins = content::UiCanvas("CoinsCanvas", CanvasType::Coins, 11);
  auto* counter = coins->AddComponent<GemCounter>();
  content::UiImage("Gem", &coins->transform(), {200, 530}, {44, 44}, look.gem, 10);
  counter->text = content::UiLabel("Gems", &coins->transform(), {280, 530}, {120, 70}, std::to_string(Values::gems), 56, Color::white(), true);

  // The title and the start hint.
  GameObject* menu = content::UiCanvas("MenuCanvas", CanvasType::Menu, 20);
  content::UiTitle(&menu->transform(), {0, 260}, 132, look.font, Color::white(), look.dim.WithAlpha(0.7f));
  GameObject* hint = content::UiObject("StartCondition", &menu->transform(), {0, -380}, {560, 120});
  auto* start = hint->AddComponent<StartCondition>();
  start->image = content::UiImage("Backdrop", &hint->transform(), {0, 0}, {560, 120}, look.dim, 60);
  start->text = content::UiLabel("Text", &hint->transform(), {0, 0}, {540, 110}, "", 72, Color::white(), true);
  content::UiVersion(&menu->transform(), Color::white().WithAlpha(0.8f));

  GameObject* gameCanvas = content::UiCanvas("GameCanvas", CanvasType::Game, 15);
  Transform* game = &gameCanvas->transform();
  gameScript->build = [game](Version edition) {
    eng::BuildScope scope;
    return BuildSet(game, edition);
  };
  EditionSlot(Chosen(), gameScript->vandor, gameScript->quillet, gameScript->maro, gameScript->zephra) = BuildSet(game, Chosen());
}

// The sky behind everything: the design kit's gradient through the camera.
void BuildSky(eng::Camera* camera) {
  GameObject* go = GameObject::Create("SkyCanvas");
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = camera->farClipPlane * 0.97f;
  GameObject* sky = content::UiFill("Sky", &go->transform());
  sky->AddComponent<eng::RawImage>()->raycastTarget = false;
  sky->AddComponent<UIGradient>();
}

void BuildWorld() {
  const EditionLook& look = LookOf(Chosen());
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<eng::Light>()->shadowStrength = 0.4f;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->farClipPlane = 200.0f;
  cam->transform().SetEulerAngles({8, 0, 0});
  BuildSky(camera);

  GameObject* go = GameObject::Create("Run");
  auto* run = go->AddComponent<HopperRun>();
  run->camera = &cam->transform();
  run->ground = &Box("Ground", Color::FromHSVDegrees(125, 55, 52), {80, 20, 6})->transform();
  run->block = &Box("Block", look.cardEdge, {1, 1, 1})->transform();
  for (int i = 0; i < kCrates; ++i)
    run->crates.push_back(&Box("Crate", Color::FromHSVDegrees(22, 80, 80), {1, 1, 1})->transform());
  for (int i = 0; i < kStripes; ++i)
    run->stripes.push_back(&Box("Stripe", Color::FromHSVDegrees(125, 45, 80), {1.2f, 0.02f, 1.2f})->transform());
}

// A block's jump over a crate, in three places along its arc, in the edition's colours.
void Emblem(Transform* parent, Version edition) {
  const EditionLook& look = LookOf(edition);
  content::UiImage("Crate", parent, {0, 260}, {96, 104}, Color::FromHSVDegrees(22, 80, 80), 12);
  const eng::Vector2 arc[] = {{-180, 236}, {0, 400}, {180, 236}};
  for (int i = 0; i < 3; ++i)
    content::UiImage("Hop", parent, arc[i], {72, 72}, look.gem.WithAlpha(0.4f + 0.3f * static_cast<float>(i)), 14);
}

}  // namespace

void UseOnTemplate() {
  Config::Settings::gameTitle = "Hopper";
  Config::GameSettings::startCondition = "TAP TO JUMP";
  Config::LightSettings::ambientLight = Color::FromHSVDegrees(210, 15, 75);
  GameHooks::startRun = [] {
    if (HopperRun::scr) HopperRun::scr->StartRun();
  };
  GameHooks::revive = [] {
    if (HopperRun::scr) HopperRun::scr->Revive();
  };
  GameHooks::runGems = [] { return HopperRun::scr ? HopperRun::scr->gems() : 0; };
  GameHooks::refreshGems = [] {
    if (GemCounter::scr) GemCounter::scr->Refresh();
  };
  // One endless course: every level is the same layout, run faster and further.
  GameHooks::levelName = [] { return 0; };
  GameHooks::levelCount = [] { return 1; };
  GameHooks::loadingEmblem = Emblem;
}

void BuildGameScene() {
  GameObject::Create("Initialize")->AddComponent<Initialize>();
  BuildWorld();
  GameScript* gameScript = BuildPhaseFlow();
  BuildCanvases(gameScript);
  content::BuildSceneFade();
}

}  // namespace hopper
