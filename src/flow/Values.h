// The template's run-time state: the player's progress and options, consent, per-level figures.
//
// The first seven fields are the player's progress and reach the save file (see Data.h); the
// rest live for the process only. Every change of a saved field is followed by SA::Hide::Save.
#pragma once

#include <optional>

struct Values {
  Values() = delete;

  // Saved.
  static inline bool privacyPolicyAccepted = false;
  // Zero-based level to play; players see currentLevel + 1.
  static inline int currentLevel = 0;
  // Level starts ever made on this installation.
  static inline int allLevels = 0;
  static inline bool soundOn = true;
  static inline bool hapticOn = true;
  // No game has been started yet on this installation.
  static inline bool firstStart = true;
  static inline int gems = 0;

  // Not saved.
  // Set while a tester plays a level of their choosing (--level): the level the save file
  // keeps meanwhile, so a one-off choice never replaces the player's progress.
  static inline std::optional<int> savedLevel;
  static inline bool hapticAvailable = false;
  // Real seconds spent in the game phase of the current level.
  static inline float neededTime = 0.0f;
  // Outcome of the last run end in this scene: none until the first one.
  static inline std::optional<bool> levelCompleted;
  // Progress through the current level, 0..1.
  static inline float fillBar = 0.0f;
};
