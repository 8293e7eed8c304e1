// Hopper: tap to jump the crates, run to the level's distance. On the template's program.
#include <cstdint>
#include <memory>
#include <string>

#include "flow/GameProgram.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "hopper/Pilot.h"
#include "hopper/Run.h"
#include "hopper/Scene.h"
#include "platform/app/Replay.h"
#include "platform/core/Random.h"

namespace {

// What gameplay decides: the level and gems, the phase, the block's place, the dice.
std::uint64_t StateHash() {
  eng::StateHasher h;
  h.Int(Values::currentLevel);
  h.Int(Values::gems);
  h.Int(SA::Hide::isGame ? 1 : 0);
  if (const hopper::HopperRun* run = hopper::HopperRun::scr) {
    h.Float(run->distance());
    h.Float(run->height());
  }
  h.Int(static_cast<std::int64_t>(eng::Random::StateHash()));
  return h.value();
}

}  // namespace

int main(int argc, char** argv) {
  GameProgram game;
  game.about = "Hopper: tap to jump the crates, run to the level's distance.";
  game.dataFolder = "hopper";
  game.prepare = hopper::UseOnTemplate;
  game.buildGameScene = hopper::BuildGameScene;
  game.skills = {"novice"};
  game.autoplayHelp = "Let the autopilot play: exactly, or as a novice who misses one crate in four";
  game.pilot = [](const std::string& skill, std::uint32_t seed) -> std::unique_ptr<GamePilot> {
    return std::make_unique<hopper::Pilot>(skill == "novice", seed);
  };
  game.stateHash = StateHash;
  game.status = [](nlohmann::ordered_json& status) {
    status["distance"] = hopper::HopperRun::scr ? static_cast<int>(hopper::HopperRun::scr->distance()) : 0;
  };
  return RunGameProgram(argc, argv, game);
}
