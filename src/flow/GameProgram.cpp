// The shared program: the command line, the set-up of a run, and the app's frame and exit hooks.
#include "flow/GameProgram.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>

#include "flow/BootScene.h"
#include "flow/Config.h"
#include "flow/ConsentDialog.h"
#include "flow/Initialize.h"
#include "flow/LoadScript.h"
#include "flow/RunSetup.h"
#include "flow/RunTally.h"
#include "flow/SA.h"
#include "flow/StartUp.h"
#include "flow/Values.h"
#include "platform/app/App.h"
#include "platform/app/OptionChecks.h"
#include "platform/app/Replay.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/render/GLContext.h"
#include "ui_kit/EditionLooks.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

// Ctrl-C ends the run after the frame in progress, so the exit line still comes out.
void OnInterrupt(int) { interrupted = 1; }

// What the command line asks for, besides the app's own options.
struct Asked {
  std::optional<int> level;
  bool autoplay = false;
  std::string skill;
  int stopAfterRuns = 0;
  bool acceptConsent = false;
  bool dev = false;
  std::string edition;
};

void AddOptions(CLI::App& cli, Asked& asked, const GameProgram& game) {
  cli.add_option_function<int>("--level", [&asked](int n) { asked.level = n; },
                               "Play level N, counted from 0 as the save file counts (the screen shows N + 1); "
                               "a one-off: the saved level stays as it was, gems and settings are saved as usual")
      ->check(eng::WholeNumber(0, std::numeric_limits<int>::max()));
  std::vector<std::string> skills{"exact"};
  skills.insert(skills.end(), game.skills.begin(), game.skills.end());
  cli.add_option("--autoplay", asked.skill, game.autoplayHelp)->expected(0, 1)->check(CLI::IsMember(skills));
  cli.add_option("--runs", asked.stopAfterRuns, "Quit once N runs have ended, won or lost")->check(CLI::PositiveNumber);
  cli.add_flag("--accept-consent", asked.acceptConsent,
               "Accept the terms for the player when the consent dialog is shown (for runs nobody watches)");
  cli.add_flag("--dev", asked.dev, "Developer tools in a window: phase keys, cut test, screenshots (see README)");
  cli.add_option("--edition", asked.edition, "Design edition of the interface")
      ->check(CLI::IsMember({"vandor", "quillet", "maro", "zephra"}));
  cli.add_option("--analytics-url", Config::Settings::analyticsURL,
                 "Post analytics events to this http(s) collector (default: keep them in the data folder)")
      ->check(eng::WebAddress());
  cli.add_option("--analytics-key", Config::Settings::analyticsKey,
                 "The game's write key at that collector, sent with every batch");
}

// A replay brings its own set-up: the seed, frame time and size, the level and edition.
bool LoadReplay(eng::AppOptions& options, Asked& asked, std::optional<eng::Replay>& replay) {
  std::string error;
  replay = eng::Replay::Load(options.replay, error);
  content::RunSetup setup;
  if (replay && !content::ReadSetup(replay->header.setup, setup, error)) {
    error = "replay " + options.replay + ": " + error;
    replay.reset();
  }
  if (!replay) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  options.UseReplay(replay->header);
  asked.level = setup.level;
  asked.edition = setup.edition;
  asked.acceptConsent = setup.acceptConsent;
  asked.dev = setup.dev;
  return true;
}

void RegisterScenes(const GameProgram& game, std::optional<int> level) {
  eng::SceneManager::Register(content::kBootSceneIndex, "Boot", content::BuildBootScene);
  // The level asked for is played once the boot has read the save file, that is when the game
  // scene is first built.
  eng::SceneManager::Register(LoadScript::kGameScene, "Game", [level, build = game.buildGameScene]() mutable {
    if (level) content::PlayLevel(*level);
    level.reset();
    if (build) build();
  });
}

// What a run keeps for as long as its frames go on.
struct Session {
  explicit Session(eng::AppOptions options) : app(std::move(options)) {}
  eng::App app;
  std::unique_ptr<GamePilot> pilot;
};

void AddRunFigures(nlohmann::ordered_json& line) {
  line["levelsStarted"] = RunTally::levelsStarted;
  line["levelsWon"] = RunTally::levelsWon;
  line["levelsLost"] = RunTally::levelsLost;
  line["deaths"] = RunTally::deaths;
  line["gems"] = Values::gems;
  line["currentLevel"] = Values::currentLevel;
}

}  // namespace

int RunGameProgram(int argc, char** argv, const GameProgram& game) {
  CLI::App cli{game.about};
  eng::AppOptions options;
  options.AddTo(cli);
  Asked asked;
  AddOptions(cli, asked, game);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  asked.autoplay = cli.count("--autoplay") > 0;

  std::optional<eng::Replay> replay;
  if (!options.replay.empty() && !LoadReplay(options, asked, replay)) return 2;
  const content::RunSetup setup{asked.level, asked.edition, asked.acceptConsent, asked.dev};

  // Nobody can play on a machine without a display: unless told how to run, it renders
  // offscreen and the autopilot plays (a replay plays what it recorded instead).
  const bool modeGiven = options.headless || options.offscreen || replay;
  if (!modeGiven && !eng::GLContext::DisplayAvailable()) {
    options.offscreen = true;
    asked.autoplay = true;
  }
  if (replay) asked.autoplay = false;
  if (auto chosen = content::EditionNamed(asked.edition)) content::ApplyEdition(*chosen);
  // Keys come from a window only: headless and offscreen runs never have the tools, unless
  // they replay a window run that used them.
  Config::Developer::tools = asked.dev && ((!options.headless && !options.offscreen) || replay);

  content::AnswerDialogsAtOnce(asked.acceptConsent);
  if (game.prepare) game.prepare();
  RegisterScenes(game, asked.level);

  if (!game.dataFolder.empty()) eng::dataFolderName = game.dataFolder;
  eng::InstallSdlVideo();
  // The app and the pilot outlive this function: in the browser the page runs the frames
  // after main() has been left for good, and this frame's stack is reused by then.
  static std::unique_ptr<Session> session;
  session = std::make_unique<Session>(options);
  eng::App& app = session->app;
  if (replay) app.SetReplay(std::move(*replay));
  if (game.stateHash) app.stateHash = game.stateHash;
  app.recordSetup = [setup] { return content::RecordSetup(setup); };
  app.replaySetup = content::RestoreSave;
  // The skilled players' noise is drawn from their own dice, seeded by the run's seed.
  if (game.pilot) session->pilot = game.pilot(asked.skill == "exact" ? "" : asked.skill, options.seed);
  GamePilot* pilot = session->pilot.get();
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const int stopAfterRuns = asked.stopAfterRuns;
  const bool autoplay = asked.autoplay;
  app.onFrame = [pilot, autoplay, modeGiven, stopAfterRuns](eng::App& a) {
    // A window that could not open leaves the run offscreen: the autopilot plays there too.
    if (pilot && (autoplay || (!modeGiven && a.mode() == eng::RunMode::Offscreen))) pilot->Step();
    if (interrupted) eng::Application::Quit();
    // Once the end panel is left too: the run's finish is reported to analytics from there.
    if (stopAfterRuns > 0 && RunTally::levelsWon + RunTally::levelsLost >= stopAfterRuns &&
        !Values::levelCompleted.has_value())
      eng::Application::Quit();
  };
  app.onExit = [pilot](nlohmann::ordered_json& line) {
    // Everything is saved as it changes; once more on the way out, however the game was
    // closed (the window, Ctrl+Q, Ctrl-C), so nothing depends on the last change's save.
    if (Initialize::scriptExists) SA::Hide::Save();
    if (pilot) pilot->AddToExitLine(line);
    AddRunFigures(line);
  };
  if (game.status) app.onStatus = game.status;
  const int code = app.Run(content::kBootSceneIndex);
  session.reset();
  return code;
}
