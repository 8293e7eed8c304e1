// Putting the game scene together, in the order its parts need each other.
#include "content/FirstLevelHints.h"
#include "content/GameScene.h"

#include "content/Canvases.h"
#include "content/DeveloperTools.h"
#include "content/FlowHooks.h"
#include "content/LevelObjects.h"
#include "content/PlayerTemplate.h"
#include "flow/SceneFade.h"
#include "content/world/SceneLight.h"
#include "content/world/WorldObjects.h"
#include "flow/Config.h"
#include "flow/FixDepthForAndroid.h"
#include "flow/GameScript.h"
#include "flow/Initialize.h"
#include "flow/PhaseFlow.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "player/StickmanScript.h"
#include "player/StickmanSkin.h"
#include "world/SoundEffects.h"
#include "world/SoundScript.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;

// A warm sun from behind the camera's shoulder, a cool sky fill, and fog in the sky's colour
// so the far end of the path melts into it.
void BuildLight() {
  // The boot component applies the same ambient a moment after the scene starts.
  eng::RenderSettings::ambientLight = SceneLight::Ambient();
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogColor = Color::FromHSVDegrees(195, 37.5f, 100);
  eng::RenderSettings::fogStartDistance = 30.0f;
  eng::RenderSettings::fogEndDistance = 140.0f;

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles(SceneLight::kSunEuler);
  auto* light = sun->AddComponent<eng::Light>();
  light->color = SceneLight::Sun();
  light->intensity = SceneLight::kSunIntensity;
  light->shadowStrength = 0.5f;
}

// The figure's shirt (its first material): the piece of the figure the zones recolour.
eng::MaterialPtr ClothesMaterial(const StickmanScript* stickman) {
  const StickmanSkin* skin = stickman ? stickman->skin() : nullptr;
  return skin && !skin->sharedMaterials().empty() ? skin->sharedMaterials().front() : nullptr;
}

void BuildSound() {
  GameObject* go = GameObject::Create("Sound");
  go->AddComponent<eng::AudioSource>();
  go->AddComponent<SoundScript>()->sounds = SoundEffects::Table();
}

}  // namespace

void BuildGameScene() {
  FillFlowHooks();
  // As in every scene: the boot component, which sends a process started here through the
  // boot scene and applies the light and quality settings.
  GameObject::Create("Initialize")->AddComponent<Initialize>();
  InstallLevelResources();
  BuildLight();
  BuildSound();

  PlayerObjects player = CreatePlayer();
  BuildSkyBackdrop(player.camera);
  if (player.camera) {
    player.camera->backgroundColor = eng::RenderSettings::fogColor;
    player.camera->gameObject()->AddComponent<FixDepthForAndroid>();
  }
  BuildWorld(ClothesMaterial(player.stickman), player.camera);

  GameScript* gameScript = BuildPhaseFlow();

  GameCanvases canvases = BuildCanvases(gameScript);
  FeverBar bar = BuildFeverBar(canvases.inGame ? canvases.inGame : &canvases.game->transform());
  PlayerScene::Wire(player.player, bar, canvases.countdown);
  BuildFirstLevelHints(canvases.inGame ? canvases.inGame : &canvases.game->transform());

  LevelRefs refs;
  refs.follower = player.follower;
  refs.player = player.player;
  refs.backPack = player.backPack;
  refs.hand = player.hand;
  refs.collectedCoinsText = canvases.winTexts.collectedCoinsText;
  refs.multiplicatorText = canvases.winTexts.multiplicatorText;
  refs.sumText = canvases.winTexts.sumText;
  CreateLevel(refs);
  BuildSceneFade();
  if (Config::Developer::tools) BuildDeveloperTools();
}

void RegisterGameScene() { eng::SceneManager::Register(kGameSceneIndex, "Game", BuildGameScene); }

}  // namespace content
