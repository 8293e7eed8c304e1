// Quorvel: the stair-runner on the template's program, with its scenes, autopilot and replays.
#include <memory>

#include "content/Autopilot.h"
#include "content/FlowHooks.h"
#include "content/GameScene.h"
#include "content/RunStatus.h"
#include "content/replay/GameState.h"
#include "flow/GameProgram.h"

namespace {

// The autopilot as the program steps it.
class Pilot : public GamePilot {
 public:
  explicit Pilot(content::Autopilot autopilot) : autopilot_(std::move(autopilot)) {}
  void Step() override { autopilot_.Step(); }
  void AddToExitLine(nlohmann::ordered_json& line) const override {
    if (autopilot_.bricksAtEnd >= 0) line["bricksAtEnd"] = autopilot_.bricksAtEnd;
  }

 private:
  content::Autopilot autopilot_;
};

std::unique_ptr<GamePilot> MakePilot(const std::string& skillName, std::uint32_t seed) {
  if (auto skill = content::PlayerSkill::Named(skillName)) return std::make_unique<Pilot>(content::Autopilot(*skill, seed));
  return std::make_unique<Pilot>(content::Autopilot());
}

}  // namespace

int main(int argc, char** argv) {
  GameProgram game;
  game.about = "Quorvel: hold to build a staircase, release to drop it.";
  game.buildGameScene = content::BuildGameScene;
  game.prepare = content::FillFlowHooks;
  game.skills = {"novice", "average", "expert"};
  game.autoplayHelp =
      "Let the autopilot play: it taps, builds and presses the panel buttons; exactly, or as a novice, average or "
      "expert player would";
  game.pilot = MakePilot;
  game.stateHash = content::GameStateHash;
  game.status = content::AddRunStatus;
  return RunGameProgram(argc, argv, game);
}
