// The funnel report: what a level designer reads off the analytics queues of many players. For
// every level: starts, wins, losses, revives, mean play time and progress at the loss (the
// difficulty curve); and the advertisements' outcomes by kind. Written as one
// self-contained HTML page with its charts drawn inline.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/analytics/EventQueue.h"

struct LevelFunnel {
  int starts = 0;
  int wins = 0;
  int losses = 0;   // finishes by retry after a loss
  int revives = 0;  // bought with a rewarded video, counted at the level's finish
  std::vector<int> playTimes;     // seconds, one per finish, in order
  std::vector<int> lossProgress;  // percent of the level, one per loss, in order

  int finishes() const { return wins + losses; }
  // Of the finished runs, the share won (0..1); 0 without a finish.
  double WinRate() const;
  double MeanPlayTime() const;
  double MeanLossProgress() const;
};

class FunnelReport {
 public:
  // Every queue file named, and every one in the folders named (searched through), in order.
  static std::vector<std::filesystem::path> FindQueueFiles(const std::vector<std::filesystem::path>& inputs);

  // Reads one queue file; damaged lines are counted and skipped.
  void AddFile(const std::filesystem::path& file);
  void Add(const eng::QueuedEvent& e);

  // The page, with the given title.
  std::string Html(const std::string& title) const;

  // Levels by number, from 0, every level up to the highest one seen.
  std::map<int, LevelFunnel> levels;
  // Advertisement outcomes: placement, then "event: result" ("watch: watched"), then count.
  std::map<std::string, std::map<std::string, int>> ads;
  std::map<std::string, std::string> adTypes;  // placement -> ad type
  // The game's launches seen (an event id's first part is new with every start of the game)
  // and play sessions. A run, on the page as in the game, is one attempt at a level.
  std::set<std::string> runs, sessions;
  int events = 0;
  int files = 0;
  int databases = 0;  // collectors' databases read, for the page's summary
  int damagedLines = 0;
};
