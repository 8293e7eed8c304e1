// Plays a level on paper: can the figure get past every wall with the bricks found before it?
//
// The check straightens the path (corners become flat ground of the corner's length) and
// looks at the level from the side: every object that crosses the figure's line becomes a
// rectangle in (distance along the path, height). A simple figure runs through it with the
// same rules the game uses: it rides along at the follower speed, a press spends one brick
// per step and climbs one build step at the climb speed, a release finishes the current
// step and drops, gravity pulls it down onto walkable tops, deadly things end the run.
//
// A planner then plays like a careful person: it lets the figure run until something would
// kill it, presses as late as still works (less a reaction margin), and lets go as soon as
// letting go is safe. The level passes when that play reaches the end zone; the report says
// how many bricks each hazard needed against how many the figure carried, and which end
// block the leftover bricks reach.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "level/LevelLayout.h"
#include "platform/math/Vector.h"

// What the check assumes about the game: the scene's run values and the figure's size.
struct ClimbModel {
  float followerSpeed = 6.0f;
  float upSpeed = 4.5f;
  eng::Vector3 buildDirection{0.0f, 0.45f, 0.0f};
  float gravity = 9.81f;
  float jumpSpeed = 17.5f;  // a trampoline's launch
  float dist = 2.0f;        // gap between a piece and a corner
  int endDist = 3;
  float bodyRadius = 0.3f;  // the figure as a box: half its depth and its height, feet at its base
  float bodyHeight = 1.5f;
  float pickupReach = 0.35f;  // how far from the body a pickup's centre may be and still count
  float reactionTime = 0.2f;  // a person presses this much earlier than the last moment
  float frameTime = 1.0f / 60.0f;
};

struct ClimbHazard {
  float at = 0.0f;          // distance along the path where the press came
  std::string what;         // the object that would have ended the run
  int bricksCarried = 0;    // bricks in hand at the press
  int bricksUsed = 0;       // bricks the hold spent
  bool tight = false;       // only the last-moment press works: no room for a person's reaction
};

struct ClimbReport {
  bool passable = false;
  std::string failure;  // why not, with the distance along the path
  float length = 0.0f;  // path length to the last corner, straightened
  float seconds = 0.0f; // running time to the end zone
  int bricksOffered = 0, bricksCollected = 0, bricksUsed = 0;
  int gemsOffered = 0, gemsCollected = 0;
  int bricksAtEnd = 0;     // carried into the end zone
  int bestMultiplier = 0;  // the highest end block the plan reaches with them
  std::vector<ClimbHazard> hazards;
  std::vector<std::string> warnings;  // layout slips that do not stop the run
};

class ClimbCheck {
 public:
  // pieces: the level's layouts in path order; endCubes: its end blocks.
  static ClimbReport Run(std::span<const LevelLayout> pieces, int endCubes, const ClimbModel& model);
};
