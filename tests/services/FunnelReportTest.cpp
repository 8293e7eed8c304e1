// The funnel report: what it counts from queued events, and the page it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "services/FunnelReport.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Builds a queued AppMetrica event for the given run. The static counter goes on across runs and
// tests, so ids stay distinct: "a-1", then "b-2". No test here may rely on the exact number. The
// session is the run's name with "-s1", and the params are moved into the event.
eng::QueuedEvent Level(const char* run, const char* name, eng::AnalyticsParams params) {
  static int seq = 0;
  return {std::string(run) + "-" + std::to_string(++seq), 0, std::string(run) + "-s1", {"AppMetrica", name, std::move(params), {}}};
}
eng::QueuedEvent Start(const char* run, int level) { return Level(run, "level_start", {{"level_number", level}}); }
// The revives argument travels as the "continue" parameter; left out, it is 0.
eng::QueuedEvent Finish(const char* run, int level, const char* result, int time, int progress, int revives = 0) {
  return Level(run, "level_finish",
               {{"level_number", level}, {"continue", revives}, {"result", std::string(result)}, {"time", time},
                {"progress", progress}});
}
// All ad events share the run "ads", and "connection" is fixed at false, so tests tell them apart
// only by name, type, placement and result.
eng::QueuedEvent Ad(const char* name, const char* type, const char* placement, const char* result) {
  return Level("ads", name,
               {{"ad_type", std::string(type)}, {"placement", std::string(placement)}, {"result", std::string(result)},
                {"connection", false}});
}

TEST(FunnelReport, CountsEachLevelsStartsOutcomesRevivesTimesAndLossProgress) {
  FunnelReport report;
  // The braces evaluate left to right, so events are built and added in the order written, each
  // start before its finish.
  for (const eng::QueuedEvent& e : {
           Start("a", 0), Finish("a", 0, "win", 20, 100),
           Start("a", 1), Finish("a", 1, "lose", 9, 40),
           Start("a", 1), Finish("a", 1, "lose", 15, 60, 1),
           Start("a", 1), Finish("a", 1, "win", 30, 100),
           Start("b", 0), Finish("b", 0, "win", 24, 100),
           Start("b", 3),  // level 2 never seen: still a (blank) column; 3 is left unfinished
       })
    report.Add(e);
  // Other services and broken events do not count as levels.
  eng::QueuedEvent facebook = Start("b", 5);
  // Had either of the next two events counted, the level list would have grown past four: this one
  // is for level 5, and the other gives level 7 as text instead of a number.
  facebook.event.service = "Facebook";
  report.Add(facebook);
  report.Add(Level("b", "level_start", {{"level_number", std::string("7")}}));

  // Levels 0 to 3: the highest level seen sets the size, and the gap at 2 is filled.
  ASSERT_EQ(report.levels.size(), 4u);
  const LevelFunnel& first = report.levels.at(0);
  EXPECT_EQ(first.starts, 2);
  EXPECT_EQ(first.wins, 2);
  EXPECT_DOUBLE_EQ(first.WinRate(), 1.0);
  // Two wins, of 20 and 24 seconds: 44 / 2 = 22.
  EXPECT_DOUBLE_EQ(first.MeanPlayTime(), 22.0);
  const LevelFunnel& second = report.levels.at(1);
  EXPECT_EQ(second.starts, 3);
  EXPECT_EQ(second.wins, 1);
  EXPECT_EQ(second.losses, 2);
  EXPECT_EQ(second.revives, 1);
  EXPECT_DOUBLE_EQ(second.WinRate(), 1.0 / 3.0);
  // Only the two losses enter this mean: (40 + 60) / 2 = 50. The win's 100 would have raised it.
  EXPECT_DOUBLE_EQ(second.MeanLossProgress(), 50.0);
  // Play time takes wins and losses alike: (9 + 15 + 30) / 3 = 18.
  EXPECT_DOUBLE_EQ(second.MeanPlayTime(), 18.0);
  EXPECT_EQ(report.levels.at(2).starts, 0);
  EXPECT_EQ(report.levels.at(3).starts, 1);
  EXPECT_EQ(report.levels.at(3).finishes(), 0);
  EXPECT_EQ(report.runs, (std::set<std::string>{"a", "b"}));
}

TEST(FunnelReport, AdOutcomesAreCountedByPlacement) {
  FunnelReport report;
  for (const eng::QueuedEvent& e : {
           Ad("video_ads_available", "rewarded", "ad_on_revive", "success"),
           Ad("video_ads_started", "rewarded", "ad_on_revive", "start"),
           Ad("video_ads_watch", "rewarded", "ad_on_revive", "watched"),
           Ad("video_ads_available", "rewarded", "ad_on_revive", "not_available"),
           Ad("video_ads_available", "interstitial", "ad_on_continue", "success"),
           Ad("video_ads_watch", "interstitial", "ad_on_continue", "canceled"),
       })
    report.Add(e);
  // Each key is the event name without "video_ads_", then the result. Comparing the whole map also
  // shows that no other key was added for this placement.
  EXPECT_EQ(report.ads.at("ad_on_revive"), (std::map<std::string, int>{{"available: success", 1},
                                                                       {"available: not_available", 1},
                                                                       {"started: start", 1},
                                                                       {"watch: watched", 1}}));
  EXPECT_EQ(report.ads.at("ad_on_continue").at("watch: canceled"), 1);
  EXPECT_EQ(report.adTypes.at("ad_on_continue"), "interstitial");
}

TEST(FunnelReport, ThePageStandsAloneAndShowsTextFromTheFilesAsText) {
  FunnelReport report;
  report.Add(Start("a", 0));
  // The placement stands for any text read from a queue file; it has to reach the page with its
  // angle brackets escaped.
  report.Add(Ad("video_ads_watch", "banner", "<script>alert(1)</script>", "clicked"));
  const std::string page = report.Html("Funnel & co");
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // This covers the whole page, so the report can't bring a script of its own either.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("<title>Funnel &amp; co</title>"), std::string::npos);
  // Without a loss there is nothing to draw of the progress at one.
  EXPECT_NE(page.find("No run was lost."), std::string::npos);
  // Nothing is fetched from elsewhere.
  for (const char* outside : {"http:", "https:", "src=", "<link"}) EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(FunnelReport, FoldersAreSearchedForQueueFilesAndDamagedLinesCounted) {
  const TempFolder folder("funnel");
  const fs::path& root = folder.path();
  fs::create_directories(root / "run1" / "analytics");
  fs::create_directories(root / "run2" / "analytics");
  // The stream is a temporary, closed at the end of the statement, so the line is on disk before
  // the folders are searched.
  std::ofstream(root / "run1" / "analytics" / "AppMetrica.jsonl") << eng::EncodeQueueLine(Start("r1", 0)) << "\n";
  std::ofstream(root / "run2" / "analytics" / "AppMetrica.jsonl")
      << eng::EncodeQueueLine(Start("r2", 0)) << "\n{broken\n";
  std::ofstream(root / "run2" / "notes.txt") << "not a queue";
  // The list mixes a folder, which is searched, with a path named directly, which is kept although
  // this test creates no such file. With notes.txt left out, that makes three.
  const auto files = FunnelReport::FindQueueFiles({root, root / "single.jsonl"});
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], root / "run1" / "analytics" / "AppMetrica.jsonl");
  EXPECT_EQ(files[2], root / "single.jsonl");

  FunnelReport report;
  // Only the two files found in folders are read, since the third doesn't exist.
  for (std::size_t i = 0; i < 2; ++i) report.AddFile(files[i]);
  // One start from each run: the good line ahead of the broken one still counts.
  EXPECT_EQ(report.levels.at(0).starts, 2);
  EXPECT_EQ(report.damagedLines, 1);
  EXPECT_EQ(report.files, 2);
}

}  // namespace
}  // namespace test
