// The main loop: chooses the run mode, steps the world and prints the exit line.
#include "platform/app/App.h"

#include <CLI/CLI.hpp>
#include <stdlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/ads/AdMediation.h"
#include "platform/app/MainLoop.h"
#include "platform/app/OptionChecks.h"
#include "platform/app/FrameLimiter.h"
#include "platform/app/Replay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

std::string TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-replay-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

App::BackendFactory& backendFactory() {
  static App::BackendFactory f;
  return f;
}

}  // namespace

const char* RunModeName(RunMode m) {
  switch (m) {
    case RunMode::Window: return "window";
    case RunMode::Offscreen: return "offscreen";
    case RunMode::Headless: return "headless";
  }
  return "headless";
}

void AppOptions::AddTo(CLI::App& cli) {
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  auto* headlessFlag = cli.add_flag("--headless", headless, "No video at all: simulation only");
  auto* offscreenFlag = cli.add_flag("--offscreen", offscreen, "Render without a display (automatic when none is available)");
  headlessFlag->excludes(offscreenFlag);
  cli.add_option("--frames", frames, "Stop after N frames")->check(WholeNumber(0, kIntMax));
  cli.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds (default 1/60 offscreen and headless)")
      ->check(Seconds(1.0));
  cli.add_option("--data-dir", dataDir, "Folder for the save file and screenshots");
  cli.add_option("--seed", seed, "Random seed")
      ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()))
      ->each([this](const std::string&) { seedGiven = true; });
  cli.add_option_function<std::string>(
         "--size", [this](const std::string& s) { ParseSize(s, width, height); },
         "Window or render size, WIDTHxHEIGHT (default 405x720)")
      ->check(Size(16, 8192));
  cli.add_option("--shot", shot, "Write the last frame as a PNG file")->excludes(headlessFlag);
  cli.add_option("--shots", shotsDir, "Write numbered PNG frames into this folder")->excludes(headlessFlag);
  cli.add_option("--shot-every", shotEvery, "With --shots: one frame in N (default 30)")->check(WholeNumber(1, kIntMax));
  auto* recordOption = cli.add_option("--record", record, "Write a replay of this run (its set-up and every frame's input)");
  cli.add_option("--replay", replay, "Play a replay back (live input is ignored) and check it ends the same way")
      ->excludes(recordOption);
  cli.add_option("--hash-every", hashEvery, "Log the state hash every N frames")->check(WholeNumber(1, kIntMax));
  cli.add_option_function<std::string>(
         "--log-level", [](const std::string& name) { Log::SetLevel(*Log::LevelNamed(name)); },
         "Least severe log lines shown on stderr: info, warning (default) or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  cli.add_option_function<std::string>(
      "--ads",
      [this](const std::string& s) {
        try {
          ads = AdNetworkSettings::FromOption(s);
        } catch (const std::invalid_argument& e) {
          throw CLI::ValidationError("--ads", e.what());
        }
      },
      "Ad network behaviour: JSON text or a JSON file (fill rates, latency, scripted outcomes, seed)");
  cli.failure_message(OneLineFailure);
}

void App::SetBackendFactory(BackendFactory f) { backendFactory() = std::move(f); }

App::App(AppOptions options) : options_(std::move(options)) {}

// The world goes first: its systems free GPU objects and close the mixer while the video
// backend still holds the GL context and SDL.
App::~App() {
  world_.reset();
  video_.reset();
}

void App::ChooseMode() {
  mode_ = RunMode::Headless;
  if (options_.headless || !backendFactory()) return;
  if (!options_.offscreen) {
    if ((video_ = backendFactory()(RunMode::Window, options_))) {
      mode_ = RunMode::Window;
      return;
    }
    Log::Info("no display available: rendering offscreen");
  }
  if ((video_ = backendFactory()(RunMode::Offscreen, options_))) {
    mode_ = RunMode::Offscreen;
    return;
  }
  Log::Warning("offscreen rendering is not available: running headless");
}

int App::Run(int firstScene) {
  if (!Begin(firstScene)) return 1;
  RunMainLoop({[this] { return Frame(); },
               // A window at real time sleeps out the rest of the frame; fixed frame times
               // (offscreen, headless, --fixed-dt) are simulations and run as fast as they can.
               [this] {
                 if (away_) limiter_.Wait(60);  // only listening for the app's return
                 else if (!fixedStep_) limiter_.Wait(Application::targetFrameRate);
               },
               [this] { Finish(); }, [this] { return Status().dump(); }});
  if (session_.diverged()) return 3;
  return ok_ ? 0 : 1;
}

bool App::Begin(int firstScene) {
  namespace fs = std::filesystem;
  // A full disk quota or a file-size limit must fail a save, not kill the game: with the
  // signal ignored, the write past the limit returns an error the save reports.
  std::signal(SIGXFSZ, SIG_IGN);
  // A replay plays in a folder of its own, so it neither reads nor changes the player's progress.
  ownFolder_ = replay_ && options_.dataDir.empty();
  Application::persistentDataPath = ownFolder_ ? TemporaryFolder() : options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
  std::error_code ec;
  if (Application::persistentDataPath.empty())
    Log::Warning("no private data folder could be found or made: progress will not be saved");
  else
    fs::create_directories(Application::persistentDataPath, ec);
  if (ec) Log::Warning("cannot create the data folder " + Application::persistentDataPath + ": " + ec.message());
  Random::InitState(options_.seed);
  Application::quitRequested = false;

  // The screen has the asked-for size even headless, so UI layout and ray-casts match.
  Screen::SetSize(options_.width, options_.height);
  world_ = std::make_unique<World>();
  AdNetworkSettings ads = options_.ads;
  if (!ads.seedGiven) ads.seed = options_.seed;
  world_->GetSystem<AdMediationSystem>().Configure(ads);
  ChooseMode();
  const bool shotsAsked = !options_.shot.empty() || !options_.shotsDir.empty();
  if (mode_ == RunMode::Headless && shotsAsked) {
    // Only when rendering fell through to headless: --headless with --shot is refused on the
    // command line.
    Log::Error("screenshots need rendering, and none is available here");
    return false;
  }
  // Only a window has a player listening: headless and offscreen runs are simulations and
  // render jobs (CI among them) and never touch a sound device.
  if (mode_ == RunMode::Window) world_->GetSystem<AudioSystem>().OpenDevice();
  // Nothing will ever be drawn headless: effects that only show (particles) skip their work.
  if (mode_ == RunMode::Headless) world_->GetSystem<RenderSystem>().drawn = false;
  if (!StartReplaySession(world_->GetSystem<InputSystem>())) return false;
  world_->LoadSceneNow(firstScene);

  fixedStep_ = options_.fixedDt > 0.0 || mode_ != RunMode::Window;
  last_ = std::chrono::steady_clock::now();
  limiter_.Start(last_);
  frames_ = 0;
  ok_ = true;
  return true;
}

bool App::Frame() {
  if ((options_.frames >= 0 && frames_ >= options_.frames) || session_.finished(frames_)) return false;
  if (video_ && !video_->PumpEvents(world_->GetSystem<InputSystem>())) return false;
  // A hidden app (a phone's other app or locked screen, a page's other tab), or one with
  // nothing to draw with, runs no frame: no game time, no drawing. The time away is no frame's.
  if (Application::inBackground || (video_ && !video_->canDraw())) {
    away_ = true;
    return true;
  }
  double dt = FixedFrameTime();
  if (!fixedStep_) {
    auto now = std::chrono::steady_clock::now();
    if (!away_) dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  away_ = false;
  session_.BeforeStep(frames_, dt);
  world_->Step(static_cast<float>(dt));
  const bool presented = !video_ || video_->Present();
  ++frames_;
  session_.AfterStep(frames_, options_.hashEvery, stateHash);
  if (mode_ == RunMode::Window && session_.playing()) KeepRealTime(dt);
  if (!presented) {
    ok_ = false;
    return false;
  }
  if (onFrame) onFrame(*this);
  return !Application::quitRequested;
}

nlohmann::ordered_json App::Status() const {
  nlohmann::ordered_json status;
  status["mode"] = RunModeName(mode_);
  status["frames"] = frames_;
  if (onExit) onExit(status);
  if (onStatus) onStatus(status);
  return status;
}

void App::Finish() {
  if (video_ && !video_->Finish()) ok_ = false;
  nlohmann::ordered_json exitLine;
  exitLine["mode"] = RunModeName(mode_);
  exitLine["frames"] = frames_;
  if (!session_.Finish(frames_, stateHash, exitLine)) ok_ = false;
  if (onExit) onExit(exitLine);
  world_.reset();
  video_.reset();
  std::error_code ec;
  if (ownFolder_) std::filesystem::remove_all(Application::persistentDataPath, ec);
  std::printf("%s\n", exitLine.dump().c_str());
  std::fflush(stdout);
}

bool App::StartReplaySession(InputSystem& input) {
  if (replay_) {
    if (replaySetup) replaySetup(replay_->header.setup);
    session_.Play(std::move(replay_), input);
  }
  if (options_.record.empty()) return true;
  ReplayHeader header;
  header.gameVersion = Application::version;
  header.seed = options_.seed;
  header.frameTime = options_.fixedDt > 0.0 || mode_ != RunMode::Window ? FixedFrameTime() : 0.0;
  header.width = Screen::width;
  header.height = Screen::height;
  header.ads = options_.ads.source;
  if (recordSetup) header.setup = recordSetup();
  std::string error;
  if (session_.Record(options_.record, std::move(header), input, error)) return true;
  Log::Error(error);
  return false;
}

// A replay in a window plays at the speed it was recorded: each frame waits out its time.
void App::KeepRealTime(double dt) {
  realTime_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
  if (!realStart_) realStart_ = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(*realStart_ + realTime_);
}

void App::SetReplay(Replay replay) { replay_ = std::make_unique<Replay>(std::move(replay)); }

void AppOptions::UseReplay(const ReplayHeader& header) {
  if (!seedGiven) seed = header.seed;
  // Every frame's time comes from the file; a fixed one keeps offscreen runs and windows alike.
  fixedDt = header.frameTime > 0.0 ? header.frameTime : 1.0 / 60.0;
  width = header.width;
  height = header.height;
  ads = header.ads.empty() ? AdNetworkSettings{} : AdNetworkSettings::FromJson(header.ads);  // checked by Load
}

}  // namespace eng
