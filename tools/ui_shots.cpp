// Screenshots of the game's screens in every design edition: the loading screen, the menu,
// the settings, a climb, the end zone and the win panel as the autopilot plays to them, and
// the lose panel. For looking at the interface without playing to each screen.
//
//   ui_shots --out shots                 # every edition
//   ui_shots --out shots --edition maro
//   ui_shots --out shots --size 900x600     # a landscape window
//   xvfb-run -s '-screen 0 1280x1024x24' ui_shots --out shots --size 960x540 --resize-from 405x720
//                                        # a window turned while it runs
#include <CLI/CLI.hpp>
#include <SDL2/SDL.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/FlowHooks.h"
#include "content/Autopilot.h"
#include "ui_kit/EditionLooks.h"
#include "content/Panels.h"
#include "content/FirstLevelHints.h"
#include "content/GameScene.h"
#include "flow/StartUp.h"
#include "flow/BootScene.h"
#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/SettingsScript.h"
#include "flow/StaticObjects.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerScript.h"

namespace {

// One thing to do after a number of frames.
// The longest a moment of play may take to come: two minutes of game time.
constexpr int kPlayFrames = 7200;

struct Cue {
  int frames;
  std::function<void()> action;
};

std::string Out(const std::string& dir, Version v, const char* screen) {
  return dir + "/" + content::EditionName(v) + "_" + screen + ".png";
}

void Shot(const std::string& path) {
  eng::ScreenCapture::CaptureScreenshot(path);
  std::printf("%s\n", path.c_str());
}

SettingsScript* SettingsFor() { return eng::World::Current().FindObjectsOfType<SettingsScript>(true).front(); }

// Whether the first level's prompt shows that word.
bool Prompt(const char* word) {
  auto hints = eng::World::Current().FindObjectsOfType<content::FirstLevelHints>(false);
  return !hints.empty() && std::string(hints.front()->shown()) == word;
}

void Reload(Version v, int scene = content::kGameSceneIndex) {
  content::ApplyEdition(v);
  eng::SceneManager::LoadScene(scene);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Screenshots of the game's screens in each design edition."};
  std::string out = "ui_shots";
  std::string only;
  cli.add_option("--out", out, "Folder for the PNG files");
  std::string size = "405x720";
  cli.add_option("--size", size, "Render size WxH in pixels");
  std::string from;
  cli.add_option("--resize-from", from,
                 "Open the window at this size WxH and turn it to --size on the first loading screen, so every "
                 "screen is one laid out again after a resize");
  cli.add_option("--edition", only, "Only this edition")->check(CLI::IsMember({"vandor", "quillet", "maro", "zephra"}));
  CLI11_PARSE(cli, argc, argv);
  std::filesystem::create_directories(out);

  std::vector<Version> editions = {Version::vandor, Version::quillet, Version::maro, Version::zephra};
  if (auto v = content::EditionNamed(only)) editions = {*v};

  eng::AppOptions options;
  // An offscreen surface keeps the size it was made with: a resize needs a window (under
  // xvfb-run where there is no display).
  options.offscreen = from.empty();
  options.fixedDt = 1.0 / 60.0;
  if (std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 || options.height <= 0) {
    std::fprintf(stderr, "--size wants WxH, e.g. 405x720\n");
    return 2;
  }
  const int finalWidth = options.width, finalHeight = options.height;
  if (!from.empty() &&
      (std::sscanf(from.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 || options.height <= 0)) {
    std::fprintf(stderr, "--resize-from wants WxH, e.g. 405x720\n");
    return 2;
  }
  // Every rewarded video fails as it is shown, for the lose panel's REVIVE; nothing else
  // shows one.
  options.ads.rewarded.displayFailRate = 1.0f;
  // A folder of this run's own: two runs side by side (two window sizes) must not share one.
  options.dataDir = (std::filesystem::temp_directory_path() / ("quorvel-ui-shots-" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(options.dataDir);

  content::Autopilot autopilot;
  bool autoplay = false;
  std::vector<Cue> cues;
  eng::Vector2 revive;  // where REVIVE was pressed: the finger comes up there too
  for (std::size_t i = 0; i < editions.size(); ++i) {
    const Version v = editions[i];
    // The loading screen once its fade has opened, then on to the game scene before the boot
    // starts its own load.
    cues.push_back({1, [v] { Reload(v, content::kBootSceneIndex); }});
    if (i == 0 && !from.empty())
      cues.push_back({10, [=] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), finalWidth, finalHeight); }});
    cues.push_back({20, [&, v] { Shot(Out(out, v, "loading")); }});
    // Every edition plays the first level, with its prompts.
    cues.push_back({1, [v] {
                      Values::currentLevel = 0;
                      Reload(v);
                    }});
    cues.push_back({30, [&, v] { Shot(Out(out, v, "menu")); }});
    cues.push_back({1, [] { StaticObjects::scr->OpenSettings(); }});
    cues.push_back({40, [&, v] { Shot(Out(out, v, "settings")); }});
    // The sound switched off, as a press on it does; back on after the shot.
    cues.push_back({1, [] { SettingsFor()->ChangeOption(static_cast<int>(SettingsScript::Option::Sound)); }});
    cues.push_back({10, [&, v] { Shot(Out(out, v, "settings_sound_off")); }});
    cues.push_back({1, [] { SettingsFor()->ChangeOption(static_cast<int>(SettingsScript::Option::Sound)); }});
    cues.push_back({1, [] { StaticObjects::scr->OpenMenu(); }});
    // Play: a climb as soon as the figure builds, then on to the end zone and the win.
    cues.push_back({1, [&] {
                      content::FirstLevelHints::heldOverWall = content::FirstLevelHints::heldOverGap = false;
                      content::FirstLevelHints::feverExplained = false;
                      autoplay = true;
                    }});
    // A row of stage points, two of them lit, as the developer keys set it up.
    cues.push_back({1, [] {
                      SA::Stages(5);
                      SA::ActivateNextStage();
                      SA::ActivateNextStage();
                    }});
    // The first level's prompts: HOLD as the first wall comes, then the finger held (ours,
    // not the autopilot's, which lets go on the very frame it is safe) until RELEASE shows.
    cues.push_back({-4, [&, v] {
                      Shot(Out(out, v, "hint_hold"));
                      autoplay = false;
                      eng::Vector2 p;
                      if (content::FreeScreenPoint(p)) eng::Input::PointerDown(p);
                    }});
    cues.push_back({-5, [&, v] { Shot(Out(out, v, "hint_release")); }});
    // Let go once the shot (taken of the next frame) is in.
    cues.push_back({1, [&] {
                      eng::Input::PointerUp({0, 0});
                      autoplay = true;
                    }});
    cues.push_back({-1, [&, v] { Shot(Out(out, v, "climb")); }});
    cues.push_back({1, [] {
                      GameManager* gm = GameManager::scr;
                      // Shortly before the end zone, whatever the level's length.
                      if (gm && gm->splineFollower) gm->splineFollower->SetPercent(gm->endPercent() * 0.93);
                    }});
    cues.push_back({-2, [&, v] { Shot(Out(out, v, "endzone")); }});
    cues.push_back({1, [&] { autoplay = false; }});
    cues.push_back({-3, [&, v] { Shot(Out(out, v, "win")); }});
    cues.push_back({1, [v] { Reload(v); }});
    cues.push_back({30, [] {}});
    cues.push_back({1, [] {
                      SA::StartGame();
                      SA::SetFill(0.62f);
                      SA::End(false, 0.0f);
                    }});
    cues.push_back({200, [&, v] { Shot(Out(out, v, "lose")); }});
    // REVIVE pressed, and the video fails to show (this network's rewarded videos all do):
    // the line under the button says so.
    cues.push_back({1, [&] {
                      // The autopilot was let go of in mid-hold on the end blocks: lift that finger first.
                      eng::Input::PointerUp({0, 0});
                      GameScript* g = GameScript::scr;
                      if (g) content::ButtonCentre(g->currentVersion.losePanel, content::kReviveButton, revive);
                    }});
    cues.push_back({1, [&] { eng::Input::PointerDown(revive); }});
    cues.push_back({1, [&] { eng::Input::PointerUp(revive); }});
    cues.push_back({20, [&, v] { Shot(Out(out, v, "lose_video_failed")); }});
  }
  cues.push_back({1, [] { eng::Application::Quit(); }});

  // Consent was given before: no dialog stands over the screens.
  Values::privacyPolicyAccepted = true;
  content::FillFlowHooks();
  eng::SceneManager::Register(content::kBootSceneIndex, "Boot", content::BuildBootScene);
  eng::SceneManager::Register(content::kGameSceneIndex, "Game", [] {
    content::StartUpOnce(std::nullopt);
    content::BuildGameScene();
  });
  // The first edition is in force from the first scene on; the others reload into theirs.
  content::ApplyEdition(editions.front());
  eng::InstallSdlVideo();
  eng::App app(options);
  std::size_t next = 0;
  int waited = 0;
  int spent = 0;  // frames on the current cue, so a moment of play that never comes ends the run
  bool gaveUp = false;
  app.onFrame = [&](eng::App&) {
    if (autoplay) autopilot.Step();
    if (next >= cues.size()) return;
    const Cue& cue = cues[next];
    if (cue.frames < 0 && ++spent > kPlayFrames) {
      static const char* const moments[] = {"a climb", "the end blocks", "the win panel", "the HOLD prompt",
                                            "the RELEASE prompt"};
      std::fprintf(stderr, "ui_shots: %s did not come in %d frames\n", moments[-cue.frames - 1], kPlayFrames);
      gaveUp = true;
      eng::Application::Quit();
      return;
    }
    // Negative waits are moments of play: -1 a climb, -2 the end blocks, -3 the win panel,
    // -4 and -5 the first level's prompts.
    bool due = false;
    PlayerScript* p = PlayerScript::scr;
    switch (cue.frames) {
      case -1: due = p && p->isClimbing() && ++waited > 12; break;
      case -2: due = (GameManager::scr && GameManager::scr->reachEnd) && ++waited > 25; break;
      case -3: {
        GameScript* g = GameScript::scr;
        due = g && g->currentVersion.winPanel && g->currentVersion.winPanel->activeInHierarchy() && ++waited > 45;
        break;
      }
      case -4: due = Prompt("HOLD") && ++waited > 20; break;
      case -5: due = Prompt("RELEASE") && ++waited > 10; break;
      default: due = ++waited >= cue.frames;
    }
    if (!due) return;
    cue.action();
    waited = 0;
    spent = 0;
    ++next;
  };
  const int rc = app.Run(content::kGameSceneIndex);
  std::error_code ignored;
  std::filesystem::remove_all(options.dataDir, ignored);
  return gaveUp ? 1 : rc;
}
