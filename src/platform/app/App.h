// The main loop and the run modes: a window, offscreen rendering, or headless simulation.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace CLI {
class App;
}

namespace eng {

class World;
class InputSystem;

enum class RunMode { Window, Offscreen, Headless };

const char* RunModeName(RunMode m);

struct AppOptions {
  bool headless = false;
  bool offscreen = false;
  int frames = -1;           // stop after this many frames; -1 runs until closed
  double fixedDt = 0.0;      // 0: real frame time in a window, 1/60 otherwise
  std::string dataDir;       // empty: the platform's per-user data folder
  std::uint32_t seed = 0;
  bool seedGiven = false;
  int width = 405, height = 720;
  std::string shot;          // write the last frame here as a PNG
  std::string shotsDir;      // write a numbered series of frames here...
  int shotEvery = 0;         // ...every N frames (with --shots; default 30)
  // How the ad network behaves (--ads: JSON text or a JSON file). Its seed, unless the
  // settings name one, is the --seed.
  AdNetworkSettings ads;

  void AddTo(CLI::App& cli);
};

// What a display backend does for the loop. The render layer provides one; without one
// the app can only run headless.
class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  // Pumps window events into input; false once the user closed the window.
  virtual bool PumpEvents(InputSystem& input) = 0;
  // Shows the frame the render systems drew; false when a screenshot asked for could not be
  // written (the run stops there: the pictures it was started for are not coming).
  virtual bool Present() = 0;
  // Writes what is left at the end (the last frame's screenshot); false when it could not.
  virtual bool Finish() { return true; }
  virtual RunMode mode() const = 0;
};

class App {
 public:
  // Makes the display backend for a mode, or null when that mode cannot open here.
  using BackendFactory = std::function<std::unique_ptr<VideoBackend>(RunMode, const AppOptions&)>;
  static void SetBackendFactory(BackendFactory f);

  explicit App(AppOptions options);
  ~App();

  // Sets up the world, loads firstScene and runs frames until done, then prints the exit
  // line. Returns the exit code (on the web it never returns: the page keeps running).
  int Run(int firstScene);

  RunMode mode() const { return mode_; }
  World& world() { return *world_; }
  const AppOptions& options() const { return options_; }

  // Called after each frame (the autopilot steers from here).
  std::function<void(App&)> onFrame;
  // Called before the exit line is printed, to add fields to it.
  std::function<void(nlohmann::ordered_json&)> onExit;
  // Adds what a watcher of the running game reads besides the exit line's fields (the page
  // shows it to the browser test).
  std::function<void(nlohmann::ordered_json&)> onStatus;

  // The exit line's fields so far, and those with onStatus's.
  nlohmann::ordered_json ExitLine() const;
  nlohmann::ordered_json Status() const;

 private:
  void ChooseMode();
  // Before the first frame; false when the run cannot go on.
  bool Begin(int firstScene);
  // One frame; false when the run is over.
  bool Frame();
  void Finish();

  AppOptions options_;
  RunMode mode_ = RunMode::Headless;
  std::unique_ptr<World> world_;
  std::unique_ptr<VideoBackend> video_;
  bool fixedStep_ = true;
  double fixedDt_ = 1.0 / 60.0;
  std::chrono::steady_clock::time_point last_;
  std::int64_t frames_ = 0;
  bool ok_ = true;
};

// The per-user data folder for the game: $XDG_DATA_HOME/quorvel, else
// ~/.local/share/quorvel (home from $HOME or the user database), else a private folder of
// this user's in the temporary folder. Relative paths in the variables are ignored, as the
// XDG rules say. Empty, with a warning logged, when none can be had safely.
std::string DefaultDataFolder();
// parent/quorvel-<uid>, made private if missing; empty with a warning when something is
// already there that is not a private folder of this user's (a link, someone else's).
std::string PrivateFolderIn(const std::string& parent);

}  // namespace eng
