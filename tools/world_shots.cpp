// The world as the runner meets it on several levels: the zone colours, the scenery with its
// fog and sky, and the clouds. Each level is played by the autopilot for a while, shot from
// the game camera, and all the shots are laid out side by side in one contact sheet.
//
//   world_shots --out build/shots --offscreen                       # levels 1, 6, 11, 16, 21, 26
//   world_shots --out build/shots --offscreen --levels 0,3,6,9 --at 200
//   world_shots --out build/shots --offscreen --levels 0 --at 40 --cut --icons  # the developer cut and icons
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/GameScene.h"
#include "flow/StartUp.h"
#include "flow/Config.h"
#include "flow/DeveloperOnly.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/ScreenCapture.h"

namespace {

struct ShotPlan {
  std::string out = "build/shots";
  std::vector<int> levels = {0, 5, 10, 15, 20, 25};  // the screen shows these plus one
  int at = 240;                                       // frames into each level
  bool cut = false;                                   // the developer tools' cut, made just before
  bool icons = false;                                 // the developer tools' icon preview shown
  std::size_t next = 0;
  std::vector<std::string> written;
};

ShotPlan& Plan() {
  static ShotPlan p;
  return p;
}

// Counts the frames of each load of the game scene, shoots, and loads the next level.
class ShotDirector : public eng::Behaviour {
 public:
  void Update() override {
    ShotPlan& plan = Plan();
    DeveloperOnly* dev = DeveloperOnly::scr;
    if (++frame_ == plan.at - 2 && dev) {
      if (plan.cut) dev->MakeCut();
      if (plan.icons && dev->iconPreview) dev->iconPreview->SetActive(true);
    }
    if (frame_ == plan.at) {
      const std::string path = plan.out + "/world_level" + std::to_string(Values::currentLevel + 1) + ".png";
      eng::ScreenCapture::CaptureScreenshot(path);
      plan.written.push_back(path);
      std::printf("%s\n", path.c_str());
    }
    if (frame_ == plan.at + 1) {
      if (++plan.next >= plan.levels.size()) return eng::Application::Quit();
      // The run in progress is dropped, not ended: the next level opens on its menu.
      SA::Hide::isGame = false;
      Values::currentLevel = plan.levels[plan.next];
      eng::SceneManager::LoadScene(content::kGameSceneIndex);
    }
  }

 private:
  int frame_ = 0;
};

// The shots in one row, each at half size.
bool WriteSheet(const std::vector<std::string>& shots, const std::string& path) {
  std::vector<std::vector<unsigned char>> images;
  int w = 0, h = 0;
  for (const std::string& s : shots) {
    int iw = 0, ih = 0, n = 0;
    unsigned char* px = stbi_load(s.c_str(), &iw, &ih, &n, 4);
    if (!px) return false;
    w = iw, h = ih;
    images.emplace_back(px, px + static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih) * 4);
    stbi_image_free(px);
  }
  if (images.empty()) return false;
  const int cw = w / 2, ch = h / 2, gap = 4, sheetW = static_cast<int>(images.size()) * (cw + gap) - gap;
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(sheetW) * static_cast<std::size_t>(ch) * 4, 255);
  for (std::size_t i = 0; i < images.size(); ++i)
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        for (int c = 0; c < 4; ++c) {
          // Box filter of the four source pixels.
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
              sum += images[i][(static_cast<std::size_t>(2 * y + dy) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(2 * x + dx)) * 4 + static_cast<std::size_t>(c)];
          const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(sheetW) +
                                  i * static_cast<std::size_t>(cw + gap) + static_cast<std::size_t>(x)) * 4;
          sheet[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum / 4);
        }
  return eng::ScreenCapture::WritePNG(path, sheetW, ch, sheet);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the world of several levels from the runner's camera, and a contact sheet."};
  eng::AppOptions app;
  app.AddTo(cli);
  ShotPlan& plan = Plan();
  cli.add_option("--out", plan.out, "Folder for the PNG files (it must exist)");
  cli.add_option("--levels", plan.levels, "Levels to shoot, counted from 0")->delimiter(',');
  cli.add_option("--at", plan.at, "Frames into each level at which to shoot")->check(CLI::PositiveNumber);
  cli.add_flag("--cut", plan.cut, "Cut the developer tools' cube and cylinder just before each shot");
  cli.add_flag("--icons", plan.icons, "Show the developer tools' icon preview in each shot");
  CLI11_PARSE(cli, argc, argv);
  if (plan.levels.empty()) return 2;
  Config::Developer::tools = plan.cut || plan.icons;

  eng::SceneManager::Register(content::kGameSceneIndex, "Game", [] {
    content::StartUpOnce(Plan().levels.front());
    content::BuildGameScene();
    eng::GameObject::Create("ShotDirector")->AddComponent<ShotDirector>();
  });
  eng::InstallSdlVideo();
  eng::App runner(app);
  content::Autopilot pilot;
  runner.onFrame = [&](eng::App&) { pilot.Step(); };
  const int code = runner.Run(content::kGameSceneIndex);
  const std::string sheet = plan.out + "/world_sheet.png";
  if (WriteSheet(plan.written, sheet)) std::printf("%s\n", sheet.c_str());
  return code;
}
