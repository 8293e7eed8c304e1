// The autopilot: plays the game as a person would, through the same pointer events a finger
// makes. It taps beside the buttons to start, holds to build when a wall or a gap is ahead
// and bricks are carried, lets go once it is safe to come down, climbs the end blocks with
// what is left, and presses continue or retry on the end panels (and, on a level it has lost
// before, the revive when a video is offered). An ad on screen it closes once the close button
// shows, after letting a video it chose to watch for the revive play to its end.
//
// A dialog on screen (the consent at the first start) comes first: it presses its positive
// button.
//
// It looks at the world the way the figure meets it: rays along the path for walls, rays down
// ahead for ground, all against the solid colliders of the level.
//
// Left alone it plays exactly: it presses and lets go on the frame the situation asks for.
// Given a skill it plays as people do: it sees a wall coming and presses a little ahead of
// time, late by its reaction and off by some noise; it lets go late; now and then it lets go
// too early; and it sometimes climbs for gems above the path, which costs bricks. Its dice are
// its own generator, seeded by the run's seed, so the game's own random numbers never shift
// and a run with the same seed plays the same.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Vector.h"
#include "ui_kit/ScreenPoints.h"

namespace eng {
class GameObject;
}
class GameScript;
class ObstacleRotate;

namespace content {

// How a person of some skill handles the finger, in real seconds.
struct PlayerSkill {
  // How long ahead a wall is seen coming: the wish to press starts this early.
  float anticipation = 0.0f;
  // From the wish to press (or to let go) to the finger moving, on average.
  float pressReaction = 0.0f;
  float releaseReaction = 0.0f;
  // The spread of each of those (standard deviation).
  float timingNoise = 0.0f;
  // The chance, per hold, of letting go before it is safe (then pressing again once the
  // danger is seen).
  float earlyRelease = 0.0f;
  // The chance of climbing for gems floating above the path when some come up.
  float gemReach = 0.0f;

  static PlayerSkill Novice();
  static PlayerSkill Average();
  static PlayerSkill Expert();
  // "novice", "average" or "expert"; nothing for any other name.
  static std::optional<PlayerSkill> Named(const std::string& name);
};

class Autopilot {
 public:
  Autopilot() = default;
  // Plays with that skill; the seed makes its noise repeatable.
  Autopilot(const PlayerSkill& skill, std::uint32_t seed);

  // Runs after each frame and queues the input for the next one.
  void Step();

  // The bricks carried when the multiplier blocks came in sight, in the latest run that got
  // that far; -1 until one does.
  int bricksAtEnd = -1;

  // A person's pause before acting on what appears, in real seconds.
  float lookTime = 0.6f;

  // Why the figure's situation asks for the finger to be held now, if it does.
  enum class HoldFor {
    Nothing,
    Wall,      // a wall or hurdle ahead is in reach of a staircase started now
    Gap,       // track missing under the path just ahead
    Landing,   // up on a staircase over something it is not safe to come down on
    EndBlocks  // the multiplier blocks are in sight: every brick goes into the climb
  };
  // lead: press this much further ahead of a wall than the exact play does, in path units.
  HoldFor WhyHold(float lead = 0.0f);
  bool WantsToHold(float lead = 0.0f) { return WhyHold(lead) != HoldFor::Nothing; }

 private:
  // The skill's timing on top of what the situation asks for.
  bool HumanHold(double now, bool wanted);
  float Delay(float mean);
  bool Chance(float p);
  bool GemsAbove() const;
  // The level's turning crosses, found once the run has built them.
  void FindRotators();
  // An ad on screen: waits for its close button and presses it. True while one is up.
  bool PlayAd();
  void PlayMenu(double now);
  void PlayRun();
  void PlayPanel(double now, eng::GameObject* panel);
  void PlayAlert(double now, eng::GameObject* alert);
  // Down now, up after the next frame.
  void Tap(eng::Vector2 screen);
  void Press(eng::Vector2 screen);
  void Release();

  // Refs, not pointers: a reloaded scene's objects may take the old ones' addresses.
  eng::Ref<GameScript> scene_;
  std::vector<eng::Ref<ObstacleRotate>> rotators_;
  bool rotatorsFound_ = false;
  double sceneSince_ = 0.0;
  eng::Ref<eng::GameObject> panel_;
  double panelSince_ = 0.0;
  eng::Ref<eng::GameObject> alert_;
  double alertSince_ = 0.0;
  int lostLevel_ = -1;
  int lossesHere_ = 0;
  float closeSeenFor_ = -1.0f;  // real seconds the ad's close button has been up
  bool holding_ = false;
  bool tapUpPending_ = false;
  eng::Vector2 pointer_;

  std::optional<PlayerSkill> skill_;
  std::mt19937 dice_;
  bool wanted_ = false;        // what the situation asked for at the last frame
  double actAt_ = -1.0;        // when the finger follows the latest change of wish
  double earlyAt_ = -1.0;      // when this hold ends too soon, if it does
  bool reaching_ = false;      // climbing for the gems in sight
  bool gemsInSight_ = false;
  bool endSeen_ = false;
};

}  // namespace content
