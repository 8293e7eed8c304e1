// The program around a game made on the template: the command line every such game shares,
// the run modes, the boot scene in front of the game's scene, the autopilot, recordings and
// replays, Ctrl-C, and the exit line with the run's figures. A game's main() fills in a
// GameProgram and hands over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Plays the game as a person would, for runs nobody watches (--autoplay, or no display).
class GamePilot {
 public:
  virtual ~GamePilot() = default;
  // Runs after each frame and queues the input for the next one.
  virtual void Step() = 0;
  // Its own figures for the exit line, which come before the run's.
  virtual void AddToExitLine(nlohmann::ordered_json&) const {}
};

struct GameProgram {
  // What --help says first.
  std::string about;
  // The game's own folder among the user's data folders, where its save file goes ("hopper");
  // empty keeps the template's.
  std::string dataFolder;
  // The game's scene (build index 1), built each time it loads, behind the boot scene.
  std::function<void()> buildGameScene;
  // Before any scene: the game fills in GameHooks and its settings here.
  std::function<void()> prepare;
  // The skills the autopilot plays at (--autoplay=SKILL); --autoplay alone plays exactly.
  std::vector<std::string> skills;
  // What --help says of --autoplay.
  std::string autoplayHelp = "Let the autopilot play";
  // An autopilot of that skill ("" for exact play); seed makes its dice repeatable. Without
  // one, --autoplay does nothing.
  std::function<std::unique_ptr<GamePilot>(const std::string& skill, std::uint32_t seed)> pilot;
  // A hash of what gameplay decides, for recordings and replays (the exit line shows it).
  std::function<std::uint64_t()> stateHash;
  // What a watcher of the running game reads besides the exit line.
  std::function<void(nlohmann::ordered_json&)> status;
};

// Parses the command line, sets the run up and runs it; returns the process's exit code
// (2 for a command line or recording it cannot use).
int RunGameProgram(int argc, char** argv, const GameProgram& game);
