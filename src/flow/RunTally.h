// How many runs this process started, won and lost: the figures the app reports on exit.
#pragma once

struct RunTally {
  RunTally() = delete;

  // Taps that started a level.
  static inline int levelsStarted = 0;
  // Runs that ended on an end block, and runs that ended in a death (a revived run that dies
  // again counts twice).
  static inline int levelsWon = 0;
  static inline int levelsLost = 0;
};
