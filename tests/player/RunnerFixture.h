// A real level with the real figure on it: layout pieces of the test's own, the player's
// objects as the game scene builds them, the feedback labels, the fever bar, the countdown,
// and the end panels the runner shows. Input goes through the harness like a finger would.
#pragma once

#include <memory>
#include <string>

#include "content/FeedbackWidgets.h"
#include "content/PlayerTemplate.h"
#include "flow/Initialize.h"
#include "flow/Values.h"
#include "level/LevelFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/CameraScript.h"
#include "flow/GameScript.h"
#include "player/PlayerScript.h"
#include "player/StairScript.h"

namespace test {

// The runner's switches that tests change, put back afterwards.
struct RunnerSettingsGuard {
  bool feverMode = Settings::feverMode, stairFall = Settings::stairFall, respawn = Settings::respawnActivated,
       magnet = Settings::Magnet, landAnimation = Settings::landAnimation, animateStair = Settings::animateStair;
  float endTime = Settings::endTime;
  int cameraIndex = Settings::cameraIndex, respawnLoseBricks = Settings::respawnLoseBricks;
  int gems = Values::gems, allLevels = Values::allLevels;
  ~RunnerSettingsGuard() {
    Settings::feverMode = feverMode;
    Settings::stairFall = stairFall;
    Settings::respawnActivated = respawn;
    Settings::Magnet = magnet;
    Settings::landAnimation = landAnimation;
    Settings::animateStair = animateStair;
    Settings::endTime = endTime;
    Settings::cameraIndex = cameraIndex;
    Settings::respawnLoseBricks = respawnLoseBricks;
    Values::gems = gems;
    Values::allLevels = allLevels;
    Values::levelCompleted.reset();
    eng::Time::timeScale = 1.0f;
  }
};

class RunnerHarness : public LevelHarness {
 protected:
  void SetUp() override {
    LevelHarness::SetUp();
    guard_ = std::make_unique<RunnerSettingsGuard>();
    // A win saves the gems it earned: into the test's own folder.
    previousDataPath_ = eng::Application::persistentDataPath;
    eng::Application::persistentDataPath = folder_.string();
    SA::Hide::isGame = false;
    Values::levelCompleted.reset();
    eng::Time::timeScale = 1.0f;
  }
  void TearDown() override {
    eng::Application::persistentDataPath = previousDataPath_;
    LevelHarness::TearDown();
    guard_.reset();
  }

  // A flat piece of the given length with the test's objects on it, as layout 0.
  void Layout(float distance, const std::string& objects = "") {
    WritePiece("0_0", distance, 0, objects.empty() ? "" : "," + objects);
  }

  // Builds the scene and its level (the level's first frame runs), with the end zone's
  // block count when given.
  void BuildRun(int endCubes = 0) {
    eng::GameObject* canvasGo = eng::GameObject::Create("Game Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    eng::Transform* canvas = &canvasGo->transform();

    objects_ = content::CreatePlayer();
    player_ = objects_.player;
    fever_ = content::BuildFeverBar(canvas);
    countdown_ = content::BuildCountdownPanel(canvas);
    praise_ = content::BuildPraiseWord(canvas);
    feverBanner_ = content::BuildFeverBanner(canvas);
    score_ = content::BuildScoreLine(canvas);
    content::BuildPlusOnePool(canvas);
    content::PlayerScene::Wire(player_, fever_, countdown_->gameObject());

    eng::GameObject* game = eng::GameObject::Create("GameScript");
    game_ = game->AddComponent<GameScript>();
    winPanel_ = eng::GameObject::Create("WinPanel", canvas);
    losePanel_ = eng::GameObject::Create("LosePanel", canvas);
    winPanel_->SetActive(false);
    losePanel_->SetActive(false);
    game_->currentVersion.winPanel = winPanel_;
    game_->currentVersion.losePanel = losePanel_;

    content::LevelRefs refs;
    refs.follower = objects_.follower;
    refs.player = player_;
    refs.backPack = objects_.backPack;
    refs.hand = objects_.hand;
    refs.multiplicatorText = Label(canvas, "Multiplier");
    refs.collectedCoinsText = Label(canvas, "Collected");
    refs.sumText = Label(canvas, "Sum");
    gm_ = content::CreateLevel(refs);
    if (endCubes > 0) gm_->levels[0].endCubes = endCubes;
    follower_ = objects_.follower;
    Step();
  }

  // What the tap to start does: the game phase on, the follower running.
  void StartRun() {
    SA::IsGame(true);
    gm_->StartGame();
  }

  void GiveBricks(int n) { gm_->RefreshBricks(n); }

  // Holds the finger down until n steps stand under the figure (it keeps climbing).
  void HoldUntilStanding(int steps, int maxFrames = 2000) {
    Press();
    StepUntil([&] { return player_->standingSteps() >= steps || GameManager::brickCount == 0; }, maxFrames);
  }
  // Builds a staircase of n steps and lets go: the finger lifts during the climb to the last
  // step, which is still placed, and then the staircase drops.
  void BuildStaircase(int steps, int maxFrames = 2000) {
    Press();
    if (steps > 1)
      StepUntil([&] { return player_->standingSteps() >= steps - 1 || GameManager::brickCount == 0; }, maxFrames);
    Release();
    StepUntil([&] { return !player_->isClimbing(); }, maxFrames);
  }

  float Height() const { return player_->transform()->localPosition().y; }
  int ActiveSteps() const {
    int n = 0;
    for (eng::GameObject* s : gm_->stairs) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  eng::Rigidbody* Body() const { return player_->rb; }
  eng::Transform* CameraT() const { return objects_.camera->transform(); }
  const CameraScript::CameraSettings& Preset() const { return *CameraScript::scr->Selected(); }

  content::PlayerObjects objects_;
  PlayerScript* player_ = nullptr;
  GameManager* gm_ = nullptr;
  content::FeverBar fever_;
  CountdownScript* countdown_ = nullptr;
  FeedbackScript* praise_ = nullptr;
  FeverFeedbackScript* feverBanner_ = nullptr;
  ScoreScript* score_ = nullptr;
  GameScript* game_ = nullptr;
  eng::GameObject* winPanel_ = nullptr;
  eng::GameObject* losePanel_ = nullptr;

 private:
  static eng::Text* Label(eng::Transform* parent, const char* name) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::Text>();
  }
  std::unique_ptr<RunnerSettingsGuard> guard_;
  std::string previousDataPath_;
};

}  // namespace test
