// The main loop: chooses the run mode, steps the world and prints the exit line.
#include "platform/app/App.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/app/DataFolder.h"
#include "platform/app/MainLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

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
  cli.add_flag("--headless", headless, "No video at all: simulation only");
  cli.add_flag("--offscreen", offscreen, "Render without a display (automatic when none is available)");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds (default 1/60 offscreen and headless)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", dataDir, "Folder for the save file and screenshots");
  cli.add_option("--seed", seed, "Random seed")->each([this](const std::string&) { seedGiven = true; });
  cli.add_option_function<std::string>(
         "--size",
         [this](const std::string& s) {
           int w = 0, h = 0;
           if (std::sscanf(s.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
             throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, e.g. 405x720");
           width = w;
           height = h;
         },
         "Window or render size, WIDTHxHEIGHT (default 405x720)");
  cli.add_option("--shot", shot, "Write the last frame as a PNG file");
  cli.add_option("--shots", shotsDir, "Write numbered PNG frames into this folder");
  cli.add_option("--shot-every", shotEvery, "With --shots: one frame in N (default 30)")->check(CLI::PositiveNumber);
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
  Begin(firstScene);
  RunMainLoop({[this] { return Frame(); }, [this] { Finish(); }, [this] { return Status().dump(); }});
  return 0;
}

void App::Begin(int firstScene) {
  namespace fs = std::filesystem;
  Application::persistentDataPath = options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
  std::error_code ec;
  fs::create_directories(Application::persistentDataPath, ec);
  if (ec) Log::Warning("cannot create the data folder " + Application::persistentDataPath + ": " + ec.message());
  if (options_.seedGiven) Random::InitState(options_.seed);
  Application::quitRequested = false;

  // The screen has the asked-for size even headless, so UI layout and ray-casts match.
  Screen::SetSize(options_.width, options_.height);
  world_ = std::make_unique<World>();
  ChooseMode();
  if (mode_ == RunMode::Headless && (!options_.shot.empty() || !options_.shotsDir.empty()))
    Log::Warning("screenshots need rendering: none are written when headless");
  // Only a window has a player listening: headless and offscreen runs are simulations and
  // render jobs (CI among them) and never touch a sound device.
  if (mode_ == RunMode::Window) world_->GetSystem<AudioSystem>().OpenDevice();
  world_->LoadSceneNow(firstScene);

  fixedStep_ = options_.fixedDt > 0.0 || mode_ != RunMode::Window;
  fixedDt_ = options_.fixedDt > 0.0 ? options_.fixedDt : 1.0 / 60.0;
  last_ = std::chrono::steady_clock::now();
  frames_ = 0;
}

bool App::Frame() {
  if (options_.frames >= 0 && frames_ >= options_.frames) return false;
  if (video_ && !video_->PumpEvents(world_->GetSystem<InputSystem>())) return false;
  double dt = fixedDt_;
  if (!fixedStep_) {
    auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  world_->Step(static_cast<float>(dt));
  if (video_) video_->Present();
  ++frames_;
  if (onFrame) onFrame(*this);
  return !Application::quitRequested;
}

nlohmann::ordered_json App::ExitLine() const {
  nlohmann::ordered_json line;
  line["mode"] = RunModeName(mode_);
  line["frames"] = frames_;
  if (onExit) onExit(line);
  return line;
}

nlohmann::ordered_json App::Status() const {
  nlohmann::ordered_json status = ExitLine();
  if (onStatus) onStatus(status);
  return status;
}

void App::Finish() {
  const nlohmann::ordered_json exitLine = ExitLine();
  world_.reset();
  video_.reset();
  std::printf("%s\n", exitLine.dump().c_str());
  std::fflush(stdout);
}

}  // namespace eng
