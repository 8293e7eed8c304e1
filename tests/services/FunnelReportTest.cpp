// The funnel report: what it counts from queued events, and the page it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>
#include <vector>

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
  report.Add(Ad("video_ads_watch", "<script>alert(1)</script>", "ad_on_game", "clicked"));
  const std::string page = report.Html("Funnel & co");
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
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

// The y axis of the first chart on a page: each grid line's height and the label beside it.
struct Tick {
  double y;
  std::string label;
};
std::vector<Tick> FirstChartTicks(const std::string& page) {
  const std::size_t begin = page.find("<svg"), end = page.find("</svg>", begin);
  const std::string svg = page.substr(begin, end - begin);
  static const std::regex tick("<text x='[0-9.]+' y='([0-9.]+)' text-anchor='end' class='tick'>([^<]*)</text>");
  std::vector<Tick> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tick); it != std::sregex_iterator(); ++it)
    out.push_back({std::stod((*it)[1]) - 4.0, (*it)[2]});
  return out;
}

// The rows of the page's tables, each a list of its cells' text.
std::vector<std::vector<std::string>> TableRows(const std::string& page) {
  static const std::regex row("<tr>(.*?)</tr>"), cell("<t[dh][^>]*>([^<]*)</t[dh]>");
  std::vector<std::vector<std::string>> out;
  for (auto r = std::sregex_iterator(page.begin(), page.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string inner = (*r)[1];
    out.emplace_back();
    for (auto c = std::sregex_iterator(inner.begin(), inner.end(), cell); c != std::sregex_iterator(); ++c)
      out.back().push_back((*c)[1]);
  }
  return out;
}

// However many starts the tallest bar has, the axis counts in ones, twos, fives, tens...: every
// label a round number, each on the grid line of that value (labels evenly spaced as the lines).
TEST(FunnelReport, TheAxisLabelsAreRoundNumbersOnTheLinesTheyName) {
  for (int tallest : {1, 3, 7, 12, 25, 38, 240}) {
    SCOPED_TRACE("tallest bar " + std::to_string(tallest));
    FunnelReport report;
    for (int i = 0; i < tallest; ++i) report.Add(Start("a", 0));
    const std::vector<Tick> ticks = FirstChartTicks(report.Html("Funnel"));
    ASSERT_GE(ticks.size(), 3u);
    const double step = std::stod(ticks[1].label), pixels = ticks[0].y - ticks[1].y;
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9) << step;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].label, std::to_string(static_cast<int>(step) * static_cast<int>(i)));
      EXPECT_NEAR(ticks[0].y - ticks[i].y, pixels * static_cast<double>(i), 0.2) << ticks[i].label;
    }
    // The top line is at or above the tallest bar.
    EXPECT_GE(std::stod(ticks.back().label), tallest);
  }
}

// The ads table speaks in words, one row a kind of ad; the banner's "watched" (sent for every
// creative it loads) is counted as loads, never as watched videos.
TEST(FunnelReport, TheAdTableNamesOutcomesInWordsAndCountsBannerLoadsApart) {
  FunnelReport report;
  for (const eng::QueuedEvent& e : {
           Ad("video_ads_available", "rewarded", "ad_on_revive", "success"),
           Ad("video_ads_started", "rewarded", "ad_on_revive", "start"),
           Ad("video_ads_watch", "rewarded", "ad_on_revive", "watched"),
           Ad("video_ads_available", "rewarded", "ad_on_revive", "not_available"),
           Ad("video_ads_watch", "banner", "ad_on_start", "watched"),
           Ad("video_ads_watch", "banner", "ad_on_start", "watched"),
           Ad("video_ads_watch", "banner", "ad_on_start", "watched"),
           Ad("video_ads_watch", "banner", "ad_on_game", "clicked"),
       })
    report.Add(e);
  const std::string page = report.Html("Funnel");
  for (const char* code : {"not_available", "available:", "started: start", "watch:", "ad_on_"})
    EXPECT_EQ(page.find(code), std::string::npos) << code;

  const auto rows = TableRows(page);
  auto heading = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return !r.empty() && r[0] == "advertisement"; });
  ASSERT_NE(heading, rows.end());
  auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(heading->begin(), heading->end(), name) - heading->begin());
  };
  auto row = [&](const char* kind) {
    return *std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return !r.empty() && r[0] == kind; });
  };
  const auto rewarded = row("rewarded video"), banner = row("banner");
  ASSERT_EQ(rewarded.size(), heading->size());
  ASSERT_EQ(banner.size(), heading->size());
  EXPECT_EQ(rewarded[column("asked for, one ready")], "1");
  EXPECT_EQ(rewarded[column("asked for, none ready")], "1");
  EXPECT_EQ(rewarded[column("watched")], "1");
  EXPECT_EQ(rewarded[column("banner loaded and shown")], "-");
  EXPECT_EQ(banner[column("watched")], "-");
  EXPECT_EQ(banner[column("banner loaded and shown")], "3");
  EXPECT_EQ(banner[column("banner tapped")], "1");
  EXPECT_EQ(banner[column("other")], "0");
}

// A run is one attempt at a level, on the page as in the game; the launches of the game are
// counted as such.
TEST(FunnelReport, RunsAreLevelAttemptsAndLaunchesAreCountedApart) {
  FunnelReport report;
  for (const eng::QueuedEvent& e : {Start("a", 0), Finish("a", 0, "lose", 9, 40), Start("a", 0),
                                    Finish("a", 0, "win", 20, 100), Start("b", 1)})
    report.Add(e);
  const std::string page = report.Html("Funnel");
  EXPECT_NE(page.find("<b>2</b> game launches"), std::string::npos);
  EXPECT_NE(page.find("<b>3</b> runs (level attempts)"), std::string::npos);
}

}  // namespace
}  // namespace test
