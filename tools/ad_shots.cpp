// Screenshots of the ads in the game scene: the banner under the menu and the lose panel,
// the interstitial and the rewarded video at their start and once they may be closed, in
// every design edition. For looking at the ads at several window shapes:
//
//   ad_shots --out shots                   # 405 x 720
//   ad_shots --out shots --size 360x800    # a tall phone
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui_kit/EditionLooks.h"
#include "content/GameScene.h"
#include "flow/StartUp.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"
#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"

namespace {

struct Cue {
  int frames;
  std::function<void()> action;
};

void Shot(const std::string& path) {
  eng::ScreenCapture::CaptureScreenshot(path);
  std::printf("%s\n", path.c_str());
}

void TapClose() {
  const eng::Vector2 p = eng::AdMediation::onScreen().closeButton.center();
  eng::Input::PointerDown(p);
  eng::Input::PointerUp(p);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Screenshots of the ads in each design edition."};
  std::string out = "ad_shots";
  eng::AppOptions options;
  options.AddTo(cli);
  cli.add_option("--out", out, "Folder for the PNG files");
  CLI11_PARSE(cli, argc, argv);
  std::filesystem::create_directories(out);
  options.offscreen = true;
  options.dataDir = (std::filesystem::temp_directory_path() / "quorvel-ad-shots").string();
  std::filesystem::remove_all(options.dataDir);
  // A network that answers quickly, so every ad is loaded when it is asked for.
  options.ads.initSeconds = 0.0f;
  options.ads.latency = 0.1f;
  options.ads.jitter = 0.0f;
  options.ads.rewardedSeconds = 4.0f;
  const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);

  std::vector<Cue> cues;
  for (Version v : {Version::vandor, Version::quillet, Version::maro, Version::zephra}) {
    const std::string name = out + "/" + content::EditionName(v) + "_" + size + "_";
    cues.push_back({1, [v] {
                      content::ApplyEdition(v);
                      eng::SceneManager::LoadScene(content::kGameSceneIndex);
                    }});
    cues.push_back({40, [=] { Shot(name + "banner_menu.png"); }});
    cues.push_back({1, [] {
                      SA::readyToShowIntersitial = true;
                      SA::ShowInterstitial();
                    }});
    cues.push_back({20, [=] { Shot(name + "interstitial.png"); }});
    cues.push_back({200, [=] { Shot(name + "interstitial_close.png"); }});
    cues.push_back({1, TapClose});
    cues.push_back({2, [] {
                      SA::StartGame();
                      SA::SetFill(0.4f);
                      SA::End(false, 0.0f);
                    }});
    cues.push_back({200, [=] { Shot(name + "banner_lose.png"); }});
    cues.push_back({1, [] { SA::ShowReward(); }});
    cues.push_back({60, [=] { Shot(name + "rewarded.png"); }});
    cues.push_back({200, [=] { Shot(name + "rewarded_end.png"); }});
    cues.push_back({1, TapClose});
    cues.push_back({2, [] {}});
  }
  cues.push_back({1, [] { eng::Application::Quit(); }});

  eng::SceneManager::Register(content::kGameSceneIndex, "Game", [] {
    content::StartUpOnce(std::nullopt);
    content::BuildGameScene();
  });
  eng::InstallSdlVideo();
  eng::App app(options);
  std::size_t next = 0;
  int waited = 0;
  app.onFrame = [&](eng::App&) {
    if (next >= cues.size() || ++waited < cues[next].frames) return;
    cues[next].action();
    waited = 0;
    ++next;
  };
  return app.Run(content::kGameSceneIndex);
}
