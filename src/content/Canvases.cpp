// The canvases and what stands on them.
#include "content/Canvases.h"

#include <string>

#include "ui_kit/EditionLooks.h"
#include "content/FeedbackWidgets.h"
#include "ui_kit/UiBuild.h"
#include "content/ui/Currency.h"
#include "ui_kit/IconSets.h"
#include "content/ui/StageRow.h"
#include "flow/Config.h"
#include "flow/EditionSets.h"
#include "flow/GameScript.h"
#include "flow/LevelFillBar.h"
#include "flow/MenuScript.h"
#include "flow/SettingsScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/CoinBar.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/UIGradient.h"
#include "world/GetGems.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Transform;

// The edition a scene builds its screens for; a value outside the four gets vandor's, as
// its looks do.
Version Chosen() {
  return IsKnownEdition(Config::DesignSettings::version) ? Config::DesignSettings::version : Version::vandor;
}

// An anchor at the top centre of the canvas, for what must hug the top on any screen height.
Transform* TopAnchor(GameObject* canvas) {
  GameObject* top = UiObject("Top", &canvas->transform(), {0, 0}, {720, 0});
  top->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  return &top->transform();
}

// One look of the progress bar: flat (mono), a groove inside the track (inner), or a white
// rim round it (outer).
GameObject* FillBarVariant(Transform* bar, const EditionLook& look, UIColorDesign layout, eng::Image*& fill) {
  GameObject* variant = UiFill(layout == UIColorDesign::mono ? "Mono" : layout == UIColorDesign::inner ? "Inner" : "Outer", bar);
  Transform* t = &variant->transform();
  if (layout == UIColorDesign::outer) UiBar("Rim", t, {0, 0}, {452, 52}, eng::Color::white().WithAlpha(0.9f));
  UiBar("Track", t, {0, 0}, {440, 40}, look.dim);
  if (layout == UIColorDesign::inner) UiBar("Groove", t, {0, 0}, {428, 28}, look.dim.WithAlpha(0.85f));
  const float inset = layout == UIColorDesign::inner ? 16.0f : 12.0f;
  fill = UiBar("Fill", t, {0, 0}, {440 - inset, 40 - inset}, look.gem);
  fill->type = eng::Image::Type::Filled;
  fill->fillMethod = eng::Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->fillAmount = 0.0f;
  return variant;
}

// "LEVEL 3" as an edition shows it: plain over the sky (vandor, zephra), or on a see-through
// plate of the edition's shape (quillet, maro). Sized to its box, so a wide face or a long
// number never runs into the gem counter.
GameObject* LevelCaption(Transform* parent, Version edition) {
  const EditionLook& look = LookOf(edition);
  GameObject* variant = UiFill(std::string("Caption_") + EditionName(edition), parent);
  if (edition == Version::quillet || edition == Version::maro)
    UiBar("Plate", &variant->transform(), {0, 0}, {280, 76}, look.dim);
  const float size = edition == Version::zephra ? 80.0f : edition == Version::vandor ? 76.0f : 64.0f;
  eng::Text* caption = UiLabel("LevelText", &variant->transform(), {0, 0}, {260, 84}, "LEVEL 1", size, eng::Color::white(), true);
  caption->resizeTextForBestFit = true;
  caption->resizeTextMinSize = 36;
  caption->resizeTextMaxSize = size;
  caption->gameObject()->AddComponent<LevelText>();
  return variant;
}

GameObject* BuildLevelCanvas() {
  GameObject* canvas = UiCanvas("LevelCanvas", CanvasType::Level, 10);
  Transform* top = TopAnchor(canvas);
  const EditionLook& look = LookOf(Config::DesignSettings::version);

  // The caption of the edition in force; another edition's is built when it is first shown.
  GameObject* captions = UiObject("LevelCaption", top, {0, -105}, {300, 84});
  auto* switcher = captions->AddComponent<StandardAssets::LevelScript>();
  Transform* at = &captions->transform();
  switcher->build = [at](Version edition) {
    eng::BuildScope scope;
    return LevelCaption(at, edition);
  };
  EditionSlot(Chosen(), switcher->vandor, switcher->quillet, switcher->maro, switcher->zephra) = LevelCaption(at, Chosen());

  // The progress bar: hidden in the menu, shown once the run reports progress. One variant per
  // colour layout; the bar fills the variant in force.
  GameObject* bar = UiObject("LevelFillBar", top, {0, -180}, {440, 40});
  auto* variants = bar->AddComponent<LevelBarScript>();
  eng::Image* fill = nullptr;
  for (UIColorDesign layout : {UIColorDesign::mono, UIColorDesign::inner, UIColorDesign::outer}) {
    eng::Image* variantFill = nullptr;
    GameObject* variant = FillBarVariant(&bar->transform(), look, layout, variantFill);
    if (layout == UIColorDesign::mono) variants->mono = variant;
    if (layout == UIColorDesign::inner) variants->inner = variant;
    if (layout == UIColorDesign::outer) variants->outer = variant;
    if (layout == Config::DesignSettings::uiColorDesign) fill = variantFill;
  }
  bar->AddComponent<LevelFillBar>()->image = fill;

  // The stage points, under the bar; empty until stages are set up.
  BuildStageRow(top, {0, -235});
  return canvas;
}

GameObject* BuildCoinsCanvas() {
  // Above the game canvas: the total stays bright over the end panels' dimmed world.
  GameObject* canvas = UiCanvas("CoinsCanvas", CanvasType::Coins, 25);
  Transform* top = TopAnchor(canvas);
  const EditionLook& look = LookOf(Config::DesignSettings::version);
  GameObject* bar = UiObject("CoinBar", top, {265, -105}, {170, 72});
  bar->AddComponent<CoinBar>();
  UiImage("Plate", &bar->transform(), {0, 0}, {170, 72}, look.dim, 36);
  CurrencyIcon(&bar->transform(), {-52, 0}, 56, look.gem);
  eng::Text* count = UiLabel("Count", &bar->transform(), {28, 0}, {104, 66}, "0", 54, eng::Color::white());
  count->resizeTextForBestFit = true;
  count->resizeTextMinSize = 24;
  count->resizeTextMaxSize = 54;
  count->alignment = eng::TextAnchor::MiddleLeft;
  count->gameObject()->AddComponent<GetGems>();
  return canvas;
}

GameObject* BuildMenuCanvas() {
  GameObject* canvas = UiCanvas("MenuCanvas", CanvasType::Menu, 20);
  auto* menu = canvas->AddComponent<MenuScript>();
  Transform* at = &canvas->transform();
  menu->build = [at](Version edition) {
    eng::BuildScope scope;
    return BuildMenu(at, edition);
  };
  EditionSlot(Chosen(), menu->vandor, menu->quillet, menu->maro, menu->zephra) = BuildMenu(at, Chosen());
  return canvas;
}

GameObject* BuildSettingsCanvas() {
  GameObject* canvas = UiCanvas("SettingsCanvas", CanvasType::Settings, 30);
  auto* settings = canvas->AddComponent<SettingsScript>();
  Transform* at = &canvas->transform();
  settings->build = [at, settings](Version edition) {
    eng::BuildScope scope;
    return BuildSettingsScreen(at, edition, settings);
  };
  EditionSlot(Chosen(), settings->vandor, settings->quillet, settings->maro, settings->zephra) =
      BuildSettingsScreen(at, Chosen(), settings);
  return canvas;
}

// One edition's in-game object (hidden until a run starts) and its end panels.
GameScript::Version BuildGameSet(Transform* game, Version edition, WinTexts& texts) {
  GameScript::Version set;
  set.version = UiFill(std::string("InGame_") + EditionName(edition), game);
  set.version->SetActive(false);
  set.winPanel = BuildWinPanel(game, edition, texts);
  set.losePanel = BuildLosePanel(game, edition);
  return set;
}

}  // namespace

void BuildSkyBackdrop(eng::Camera* camera) {
  GameObject* go = GameObject::Create("SkyCanvas");
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  // Just inside the far plane: everything of the world draws in front of it.
  canvas->planeDistance = camera ? camera->farClipPlane * 0.97f : 390.0f;
  GameObject* sky = UiFill("Sky", &go->transform());
  sky->AddComponent<eng::RawImage>()->raycastTarget = false;
  sky->AddComponent<UIGradient>();
}

GameCanvases BuildCanvases(GameScript* gameScript) {
  GameCanvases out;
  GiveIcons(*GameObject::Create("Resources")->AddComponent<Resources>());

  out.level = BuildLevelCanvas();
  out.coins = BuildCoinsCanvas();
  out.menu = BuildMenuCanvas();
  out.settings = BuildSettingsCanvas();

  out.game = UiCanvas("GameCanvas", CanvasType::Game, 15);
  Transform* game = &out.game->transform();
  // The feedback first, so the end panels draw over it.
  BuildPraiseWord(game);
  BuildFeverBanner(game);
  BuildPlusOnePool(game);
  BuildScoreLine(game);
  out.countdown = BuildCountdownPanel(game)->gameObject();

  // The edition in force; a run in another edition builds that one's set when it starts, its
  // win figures left as built (the level fills in the ones of the edition it was built with).
  gameScript->build = [game](Version edition) {
    eng::BuildScope scope;
    WinTexts unused;
    return BuildGameSet(game, edition, unused);
  };
  GameScript::Version& set = EditionSlot(Chosen(), gameScript->vandor, gameScript->quillet, gameScript->maro, gameScript->zephra);
  set = BuildGameSet(game, Chosen(), out.winTexts);
  // In the column, so the fever meter stays beside the track on a landscape screen.
  out.inGame = UiColumn(&set.version->transform());
  return out;
}

}  // namespace content
