// The main loop and the run modes: a window, offscreen rendering, or headless simulation.
#pragma once

#include <cstdint>
#include <functional>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/app/FrameLimiter.h"
#include "platform/app/ReplaySession.h"
#include "platform/core/Random.h"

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
  std::uint32_t seed = Random::kDefaultSeed;  // every run starts from it: runs repeat
  bool seedGiven = false;                     // --seed was given
  int width = 405, height = 720;
  std::string shot;          // write the last frame here as a PNG
  std::string shotsDir;      // write a numbered series of frames here...
  int shotEvery = 0;         // ...every N frames (with --shots; default 30)
  std::string record;        // write a replay of this run here
  std::string replay;        // play this replay back instead of live input
  int hashEvery = 0;         // log the state hash every N frames (recordings keep one every 60)

  // Takes the seed (unless one was given), frame time and screen size of a recording.
  void UseReplay(const ReplayHeader& header);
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
  // False while there is nothing to draw with (a page whose WebGL context is lost).
  virtual bool canDraw() const { return true; }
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
  // The run's state now: the exit line's own fields and onExit's, then onStatus's.
  nlohmann::ordered_json Status() const;

  // Replays. The game says what its state is (a hash of what gameplay decides, written to the
  // exit line, the log and recordings) and how it was set up before the first scene (kept
  // in a recording's header, handed back before a replay's first scene).
  std::function<std::uint64_t()> stateHash;
  std::function<nlohmann::json()> recordSetup;
  std::function<void(const nlohmann::json&)> replaySetup;
  // The recording to play back (loaded by the caller, who may need its set-up first).
  void SetReplay(Replay replay);

 private:
  void ChooseMode();
  // Before the first frame; false when the run cannot go on.
  bool Begin(int firstScene);
  // One frame; false when the run is over.
  bool Frame();
  void Finish();
  bool StartReplaySession(InputSystem& input);
  void KeepRealTime(double dt);
  double FixedFrameTime() const { return options_.fixedDt > 0.0 ? options_.fixedDt : 1.0 / 60.0; }

  AppOptions options_;
  RunMode mode_ = RunMode::Headless;
  std::unique_ptr<World> world_;
  std::unique_ptr<VideoBackend> video_;
  std::unique_ptr<Replay> replay_;  // until the run starts playing it
  ReplaySession session_;
  std::chrono::steady_clock::duration realTime_{};
  std::optional<std::chrono::steady_clock::time_point> realStart_;
  FrameLimiter limiter_;
  bool ownFolder_ = false;
  bool fixedStep_ = true;
  bool away_ = false;  // the last frame was held: hidden, or nothing to draw with
  std::chrono::steady_clock::time_point last_;
  std::int64_t frames_ = 0;
  bool ok_ = true;
};

// The name of the game's own folder among the user's data folders; each game has its own, so
// two games on one machine never read each other's save file.
inline std::string dataFolderName = "quorvel";
// The per-user data folder for the game: $XDG_DATA_HOME/quorvel, else
// ~/.local/share/quorvel (home from $HOME or the user database), else a private folder of
// this user's in the temporary folder (quorvel standing for dataFolderName). Relative paths
// in the variables are ignored, as the XDG rules say. Empty, with a warning logged, when none
// can be had safely.
std::string DefaultDataFolder();
// parent/quorvel-<uid>, made private if missing; empty with a warning when something is
// already there that is not a private folder of this user's (a link, someone else's).
std::string PrivateFolderIn(const std::string& parent);

}  // namespace eng
