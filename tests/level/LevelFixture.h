// A test world with the level's content installed, layout files of the test's own, and the
// tuning settings put back afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "content/FlowHooks.h"
#include "content/LevelObjects.h"
#include "content/LevelTemplates.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "level/Settings.h"
#include "platform/core/Template.h"
#include "platform/spline/SplineFollower.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace test {

// The settings tests change, restored when the guard goes.
struct SettingsGuard {
  bool holdInHand = Settings::holdInHand, activateZielGround = Settings::activateZielGround, gem = Settings::gem,
       magnet = Settings::Magnet, trampolinDesign = Settings::trampolinDesign;
  float speed = Settings::speed, endSpawnTime = Settings::endSpawnTime;
  int respawnLoseBricks = Settings::respawnLoseBricks, levelWiederholen = Settings::levelWiederholen;
  int currentLevel = Values::currentLevel, gems = Values::gems;
  bool isGame = SA::Hide::isGame;
  ~SettingsGuard() {
    Settings::holdInHand = holdInHand;
    Settings::activateZielGround = activateZielGround;
    Settings::gem = gem;
    Settings::Magnet = magnet;
    Settings::trampolinDesign = trampolinDesign;
    Settings::speed = speed;
    Settings::endSpawnTime = endSpawnTime;
    Settings::respawnLoseBricks = respawnLoseBricks;
    Settings::levelWiederholen = levelWiederholen;
    Values::currentLevel = currentLevel;
    Values::gems = gems;
    SA::Hide::isGame = isGame;
  }
};

class LevelHarness : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    // The phase flow starts, revives and pays out through the game, as in the app.
    content::FillFlowHooks();
    guard_ = std::make_unique<SettingsGuard>();
    temp_ = std::make_unique<TempFolder>("level");
    folder_ = temp_->path();
    eng::Resources::Clear();
    LevelLoader::ClearBuilders();
    LevelLoader::Install(folder_.string());
    content::RegisterLayoutBuilders();
    Values::currentLevel = 0;
    GameManager::once = true;  // leave gravity alone unless a test asks
  }
  void TearDown() override {
    Harness::TearDown();
    eng::Resources::Clear();
    temp_.reset();
    guard_.reset();
  }

  // A flat piece: ground over its length, and whatever JSON objects the test adds.
  void WritePiece(const std::string& name, float distance, float height = 0, const std::string& extra = "") {
    std::ofstream out(folder_ / (name + ".json"));
    float top = height + 0.5f;
    out << "{\"version\": 1, \"distance\": " << distance << ", \"height\": " << height << ", \"objects\": ["
        << "{\"kind\": \"ground\", \"position\": [0, " << top - 5.0f << ", " << distance / 2
        << "], \"size\": [3, 10, " << distance + 1 << "]}" << extra << "]}";
  }

  // Builds the level for a counter, as the game scene does, and runs its first frame.
  GameManager* Build(int counter = 0) {
    Values::currentLevel = counter;
    follower_ = content::CreateRunner();
    holder_ = eng::GameObject::Create("Figure", follower_->transform());
    backPack_ = eng::GameObject::Create("BackPack", &holder_->transform());
    hand_ = eng::GameObject::Create("Hand", &holder_->transform());
    content::LevelRefs refs;
    refs.follower = follower_;
    refs.backPack = &backPack_->transform();
    refs.hand = &hand_->transform();
    GameManager* gm = content::CreateLevel(refs);
    Step();
    return gm;
  }

  std::unique_ptr<TempFolder> temp_;
  std::filesystem::path folder_;
  eng::SplineFollower* follower_ = nullptr;
  eng::GameObject* holder_ = nullptr;
  eng::GameObject* backPack_ = nullptr;
  eng::GameObject* hand_ = nullptr;

 private:
  std::unique_ptr<SettingsGuard> guard_;
};

}  // namespace test
