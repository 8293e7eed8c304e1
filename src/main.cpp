// Quorvel: parses the command line, registers the scenes and runs the app.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "content/Autopilot.h"
#include "content/FlowHooks.h"
#include "ui_kit/EditionLooks.h"
#include "content/GameScene.h"
#include "content/RunStatus.h"
#include "flow/StartUp.h"
#include "flow/BootScene.h"
#include "flow/ConsentDialog.h"
#include "content/replay/GameState.h"
#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/RunTally.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/app/App.h"
#include "platform/app/OptionChecks.h"
#include "platform/app/Replay.h"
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
  std::string skillName;
  int stopAfterRuns = 0;
  bool acceptConsent = false;
  std::string edition;
  cli.add_option_function<int>("--level", [&](int n) { level = n; },
                               "Play level N, counted from 0 as the save file counts (the screen shows N + 1); "
                               "a one-off: the saved level stays as it was, gems and settings are saved as usual")
      ->check(eng::WholeNumber(0, std::numeric_limits<int>::max()));
  cli.add_option("--autoplay", skillName,
                 "Let the autopilot play: it taps, builds and presses the panel buttons; exactly, or as a "
                 "novice, average or expert player would")
      ->expected(0, 1)
      ->check(CLI::IsMember({"exact", "novice", "average", "expert"}));
  cli.add_option("--runs", stopAfterRuns, "Quit once N runs have ended, won or lost")->check(CLI::PositiveNumber);
  cli.add_flag("--accept-consent", acceptConsent,
               "Accept the terms for the player when the consent dialog is shown (for runs nobody watches)");
  bool dev = false;
  cli.add_flag("--dev", dev, "Developer tools in a window: phase keys, cut test, screenshots (see README)");
  cli.add_option("--edition", edition, "Design edition of the interface")
      ->check(CLI::IsMember({"vandor", "quillet", "maro", "zephra"}));
  cli.add_option("--analytics-url", Config::Settings::analyticsURL,
                 "Post analytics events to this http(s) collector (default: keep them in the data folder)")
      ->check(eng::WebAddress());
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  autoplay = cli.count("--autoplay") > 0;

  // A replay brings its own set-up: the seed, frame time and size, the level and edition.
  std::optional<eng::Replay> replay;
  if (!options.replay.empty()) {
    std::string error;
    replay = eng::Replay::Load(options.replay, error);
    content::RunSetup setup;
    if (replay && !content::ReadSetup(replay->header.setup, setup, error)) {
      error = "replay " + options.replay + ": " + error;
      replay.reset();
    }
    if (!replay) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    options.UseReplay(replay->header);
    level = setup.level;
    edition = setup.edition;
    acceptConsent = setup.acceptConsent;
    dev = setup.dev;
  }
  const content::RunSetup setup{level, edition, acceptConsent, dev};

  // Nobody can play on a machine without a display: unless told how to run, it renders
  // offscreen and the autopilot plays (a replay plays what it recorded instead).
  const bool modeGiven = options.headless || options.offscreen || replay;
  if (!modeGiven && !eng::GLContext::DisplayAvailable()) {
    options.offscreen = true;
    autoplay = true;
  }
  if (replay) autoplay = false;
  if (auto chosen = content::EditionNamed(edition)) content::ApplyEdition(*chosen);
  // Keys come from a window only: headless and offscreen runs never have the tools, unless
  // they replay a window run that used them.
  Config::Developer::tools = dev && ((!options.headless && !options.offscreen) || replay);

  content::AnswerDialogsAtOnce(acceptConsent);
  content::UseGameLight();
  content::FillFlowHooks();
  eng::SceneManager::Register(content::kBootSceneIndex, "Boot", content::BuildBootScene);
  // The level asked for is played once the boot has read the save file, that is when the game
  // scene is first built.
  eng::SceneManager::Register(content::kGameSceneIndex, "Game", [level]() mutable {
    if (level) content::PlayLevel(*level);
    level.reset();
    content::BuildGameScene();
  });

  eng::InstallSdlVideo();
  eng::App app(options);
  if (replay) app.SetReplay(std::move(*replay));
  app.stateHash = content::GameStateHash;
  app.recordSetup = [setup] { return content::RecordSetup(setup); };
  app.replaySetup = content::RestoreSave;
  // The skilled players' noise is drawn from their own dice, seeded by the run's seed.
  content::Autopilot autopilot;
  if (auto skill = content::PlayerSkill::Named(skillName)) autopilot = content::Autopilot(*skill, options.seed);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  app.onFrame = [&](eng::App& a) {
    // A window that could not open leaves the run offscreen: the autopilot plays there too.
    if (autoplay || (!modeGiven && a.mode() == eng::RunMode::Offscreen)) autopilot.Step();
    if (interrupted) eng::Application::Quit();
    // Once the end panel is left too: the run's finish is reported to analytics from there.
    if (stopAfterRuns > 0 && RunTally::levelsWon + RunTally::levelsLost >= stopAfterRuns &&
        !Values::levelCompleted.has_value())
      eng::Application::Quit();
  };
  app.onExit = [&autopilot](nlohmann::ordered_json& line) {
    // Everything is saved as it changes; once more on the way out, however the game was
    // closed (the window, Ctrl+Q, Ctrl-C), so nothing depends on the last change's save.
    if (Initialize::scriptExists) SA::Hide::Save();
    if (autopilot.bricksAtEnd >= 0) line["bricksAtEnd"] = autopilot.bricksAtEnd;
    line["levelsStarted"] = RunTally::levelsStarted;
    line["levelsWon"] = RunTally::levelsWon;
    line["levelsLost"] = RunTally::levelsLost;
    line["deaths"] = RunTally::deaths;
    line["gems"] = Values::gems;
    line["currentLevel"] = Values::currentLevel;
  };
  app.onStatus = content::AddRunStatus;
  return app.Run(content::kBootSceneIndex);
}
