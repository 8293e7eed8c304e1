// Pictures of the runner in the real game scene, for looking at: a revive's worth of bricks
// carried, a staircase being climbed,
// the moment fever power fires, and the run on under magnet power. A scripted finger taps to
// start and then holds with plenty of bricks.
//
//   runner_shots --out build/shots --offscreen              # 405 x 720 (9:16)
//   runner_shots --out build/shots --offscreen --size 360x780  # 9:19.5
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "content/GameScene.h"
#include "flow/StartUp.h"
#include "level/GameManager.h"
#include "level/Settings.h"
#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "player/PlayerScript.h"

namespace {

std::string& OutDir() {
  static std::string dir = "build/shots";
  return dir;
}

// Drives the finger and takes the pictures as the run gets there.
class ShotDirector : public eng::Behaviour {
 public:
  void Update() override {
    ++frame_;
    PlayerScript* p = PlayerScript::scr;
    GameManager* gm = GameManager::scr;
    if (!p || !gm) return;
    const eng::Vector2 finger{eng::Screen::width * 0.5f, eng::Screen::height * 0.45f};
    if (frame_ == 20) eng::Input::PointerDown(finger);  // the tap that starts the run
    if (frame_ == 21) eng::Input::PointerUp(finger);
    // A revive's worth of bricks on the back while running: the stack must leave the view.
    if (frame_ == 50) gm->RefreshBricks(54);
    if (frame_ == 80) Shoot("stack");
    if (frame_ == 90) {
      gm->RefreshBricks(90 - GameManager::brickCount);
      eng::Input::PointerDown(finger);
    }
    if (!climbShot_ && p->standingSteps() >= 22) climbShot_ = Shoot("climb");
    if (p->hasMagnetPower() && feverFrame_ < 0) feverFrame_ = frame_;
    if (feverFrame_ > 0 && frame_ == feverFrame_ + 8) Shoot("fever");
    if (feverFrame_ > 0 && frame_ == feverFrame_ + 20) eng::Input::PointerUp(finger);
    if (feverFrame_ > 0 && frame_ == feverFrame_ + 110) Shoot("fever_run");
  }

 private:
  bool Shoot(const char* name) {
    const std::string path = OutDir() + "/runner_" + name + ".png";
    eng::ScreenCapture::CaptureScreenshot(path);
    std::printf("%s\n", path.c_str());
    return true;
  }

  int frame_ = 0;
  int feverFrame_ = -1;
  bool climbShot_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the runner climbing and in fever power."};
  eng::AppOptions app;
  app.AddTo(cli);
  cli.add_option("--out", OutDir(), "Folder for the PNG files (it must exist)");
  cli.add_flag("--hold-in-hand", Settings::holdInHand, "Carry the bricks in the hands");
  CLI11_PARSE(cli, argc, argv);
  if (app.frames < 0) app.frames = 900;

  eng::SceneManager::Register(content::kGameSceneIndex, "Game", [] {
    content::StartUpOnce(0);
    content::BuildGameScene();
    eng::GameObject::Create("ShotDirector")->AddComponent<ShotDirector>();
  });
  eng::InstallSdlVideo();
  eng::App runner(app);
  return runner.Run(content::kGameSceneIndex);
}
