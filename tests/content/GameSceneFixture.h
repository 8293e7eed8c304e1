// The real game scene in a test world: the shipped levels, the boot's once-only work, a fresh
// data folder, and the settings and values put back afterwards.
#pragma once

#include <string>

#include "content/FlowHooks.h"
#include "content/Autopilot.h"
#include "ui_kit/EditionLooks.h"
#include "content/GameScene.h"
#include "content/LevelObjects.h"
#include "content/LevelTemplates.h"
#include "flow/StartUp.h"
#include "flow/BootScene.h"
#include "flow/Config.h"
#include "flow/FlowFixture.h"
#include "flow/GameScript.h"
#include "flow/RunTally.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/render/Screen.h"
#include "player/PlayerScript.h"

namespace test {

// The first object of that name at or under t, active or not.
inline eng::GameObject* Named(eng::Transform& t, const std::string& name) {
  if (t.gameObject()->name == name) return t.gameObject();
  for (eng::Transform* c : t.children())
    if (eng::GameObject* found = Named(*c, name)) return found;
  return nullptr;
}

class GameSceneTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    eng::Screen::SetSize(405, 720);
    savedEdition_ = Config::DesignSettings::version;
    // Another test of this program may have put its own layouts in place.
    content::InstallLevelResources();
    eng::Resources::Clear();
    LevelLoader::ClearBuilders();
    LevelLoader::Install(std::string(QUORVEL_ASSET_DIR) + "/levels");
    content::RegisterLayoutBuilders();
    RunTally::Reset();
    PlayerScript::onEndStair = false;
    eng::SceneManager::Register(content::kGameSceneIndex, "Game", [this] {
      content::StartUpOnce(levelToPlay);
      content::BuildGameScene();
    });
  }
  void TearDown() override {
    eng::SceneManager::ClearRegistry();
    content::ApplyEdition(savedEdition_);
    FlowTest::TearDown();
    eng::Time::timeScale = 1.0f;
  }

  void Open(Version edition = Version::vandor) {
    content::ApplyEdition(edition);
    world().LoadSceneNow(content::kGameSceneIndex);
    Step();
  }

  // Starts as the app does: in the boot scene, which loads the game scene behind its fades.
  void Boot(Version edition = Version::vandor) {
    content::ApplyEdition(edition);
    content::FillFlowHooks();
    eng::SceneManager::Register(content::kBootSceneIndex, "Boot", content::BuildBootScene);
    eng::SceneManager::Register(content::kGameSceneIndex, "Game", content::BuildGameScene);
    world().LoadSceneNow(content::kBootSceneIndex);
  }

  // Frames with the autopilot at the controls, until done() or the frame budget runs out.
  template <class Done>
  bool Autoplay(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
      pilot.Step();
    }
    return done();
  }

  // Taps the centre of a shown button under root, as a finger would.
  bool TapButton(eng::GameObject* root, const char* name) {
    eng::Vector2 p;
    if (!content::ButtonCentre(root, name, p)) return false;
    Tap(p);
    return true;
  }

  std::optional<int> levelToPlay;
  content::Autopilot pilot;

 private:
  Version savedEdition_ = Version::vandor;
};

}  // namespace test
