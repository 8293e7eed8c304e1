// Quorvel: parses the command line, registers the scenes and runs the app.
#include <CLI/CLI.hpp>

#include <csignal>
#include <limits>
#include <optional>
#include <string>

#include "content/Autopilot.h"
#include "content/EditionLooks.h"
#include "content/GameScene.h"
#include "content/RunStatus.h"
#include "content/StartUp.h"
#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/RunTally.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/app/App.h"
#include "platform/app/OptionChecks.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/render/GLContext.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

// Ctrl-C ends the run after the frame in progress, so the exit line still comes out.
void OnInterrupt(int) { interrupted = 1; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Quorvel: hold to build a staircase, release to drop it."};
  eng::AppOptions options;
  options.AddTo(cli);
  std::optional<int> level;
  bool autoplay = false;
  std::string edition;
  cli.add_option_function<int>("--level", [&](int n) { level = n; },
                               "Play level N, counted from 0 as the save file counts (the screen shows N + 1)")
      ->check(eng::WholeNumber(0, std::numeric_limits<int>::max()));
  cli.add_flag("--autoplay", autoplay, "Let the autopilot play: it taps, builds and presses the panel buttons");
  cli.add_option("--edition", edition, "Design edition of the interface")
      ->check(CLI::IsMember({"vandor", "quillet", "maro", "zephra"}));
  cli.add_option("--analytics-url", Config::Settings::analyticsURL,
                 "Post analytics events to this http(s) collector (default: keep them in the data folder)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  // Nobody can play on a machine without a display: unless told how to run, it renders
  // offscreen and the autopilot plays.
  const bool modeGiven = options.headless || options.offscreen;
  if (!modeGiven && !eng::GLContext::DisplayAvailable()) {
    options.offscreen = true;
    autoplay = true;
  }
  if (auto chosen = content::EditionNamed(edition)) content::ApplyEdition(*chosen);

  eng::SceneManager::Register(content::kGameSceneIndex, "Game", [level] {
    content::StartUpOnce(level);
    content::BuildGameScene();
  });

  eng::InstallSdlVideo();
  eng::App app(options);
  content::Autopilot autopilot;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  app.onFrame = [&](eng::App& a) {
    // A window that could not open leaves the run offscreen: the autopilot plays there too.
    if (autoplay || (!modeGiven && a.mode() == eng::RunMode::Offscreen)) autopilot.Step();
    if (interrupted) eng::Application::Quit();
  };
  app.onExit = [](nlohmann::ordered_json& line) {
    // Everything is saved as it changes; once more on the way out, however the game was
    // closed (the window, Ctrl+Q, Ctrl-C), so nothing depends on the last change's save.
    if (Initialize::scriptExists) SA::Hide::Save();
    line["levelsStarted"] = RunTally::levelsStarted;
    line["levelsWon"] = RunTally::levelsWon;
    line["levelsLost"] = RunTally::levelsLost;
    line["deaths"] = RunTally::deaths;
    line["gems"] = Values::gems;
    line["currentLevel"] = Values::currentLevel;
  };
  app.onStatus = content::AddRunStatus;
  return app.Run(content::kGameSceneIndex);
}
