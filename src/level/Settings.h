// The game's tuning values and feature switches, in one place for the designer to edit.
#pragma once

// Every field is read at the moment it is needed, so a value changed here (or by a test)
// takes effect on the next read. Nothing in the game writes them while it runs; they are
// the constants of a build. Reloading the game scene leaves them as they are.
struct Settings {
  // Stair steps bounce in when they appear.
  static inline bool animateStair = true;
  // Released stair steps fall away under gravity (otherwise they stay where they were built).
  static inline bool stairFall = true;
  // Share of the way to the end zone at which its blocks start to appear.
  static inline float endSpawnTime = 0.75f;
  // Base and spread of the per-step fall delay handed to a released staircase.
  static inline float minimumFallTime = 0.0f;
  static inline float fallTime = 0.5f;
  // Seconds between the end of a run and its end panel.
  static inline float endTime = 1.0f;
  // Global speed: scales gravity once per process and the run speeds on every level build.
  static inline float speed = 1.0f;
  static inline int cloudCounts = 50;
  // Levels per colour zone and per scenery variant (both at least 1).
  static inline int zoningModulo = 5;
  static inline int environmentModulo = 3;
  static inline int zoningSet = 0;
  static inline int cameraIndex = 0;
  // Score for each collected brick and each built step.
  static inline int scoreAdd = 5;
  // Gem look (true) or coin look (false) for pickups, chest contents and the chest burst.
  static inline bool gem = true;
  // Trampoline model (true) or the alternative bouncer (false).
  static inline bool trampolinDesign = true;
  // A death first tries to put the figure back a little earlier, for bricks.
  static inline bool respawnActivated = false;
  // Magnet pickups appear in the levels.
  static inline bool Magnet = false;
  // Built steps charge the fever meter.
  static inline bool feverMode = true;
  // Bricks paid for a respawn; a stack change of exactly minus this leaves the dropped
  // bricks visible while they fall.
  static inline int respawnLoseBricks = 10;
  // Scenery: 1 water, 2 level-dependent sets, 3 primitive shapes, anything else none.
  static inline int environment = 2;
  static inline bool scoreEnabled = false;
  static inline bool landAnimation = false;
  // Bricks carried in the hands (true) or on the back (false).
  static inline bool holdInHand = false;
  // First catalogue entry used again once the level counter runs past the catalogue.
  static inline int levelWiederholen = 10;
  // The first end-ground piece shows the finish line itself (true), or two finish-line
  // objects stand beside it (false).
  static inline bool activateZielGround = true;
};
