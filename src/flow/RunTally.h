// How many runs this process started, won and lost, and how often one was lost, revived or not: the
// figures the app reports on exit.
//
// A run is one level start and ends once, won or lost. A death ends it as lost, but a revive
// takes it back and it goes on, so it is counted by how it finally ended: started equals won
// plus lost plus the run still going (if any). Every death counts in deaths.
#pragma once

struct RunTally {
  RunTally() = delete;

  // Taps that started a level.
  static inline int levelsStarted = 0;
  // Runs that ended on an end block, and runs whose last death was not revived.
  static inline int levelsWon = 0;
  static inline int levelsLost = 0;
  // Real deaths (not in-place respawns), revived or not.
  static inline int deaths = 0;

  static void Reset() { levelsStarted = levelsWon = levelsLost = deaths = 0; }
  static void Ended(bool won) {
    if (won) {
      ++levelsWon;
      return;
    }
    ++levelsLost;
    ++deaths;
  }
  // The run that had been lost goes on.
  static void Revived() {
    if (levelsLost > 0) --levelsLost;
  }
};
