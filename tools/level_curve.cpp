// Measures how hard each level is: plays every layout many times per player skill, each run a
// headless game of its own with a fresh player and its own seed, and prints the win rate and
// the bricks left at the end per level and skill.
//
//   level_curve [--seeds N] [--skills novice,average,expert] [--layout N] [--jobs J]
//               [--keep DIR] [--game PATH]
//
// A run is `quorvel --headless --autoplay=SKILL --level N --seed S --runs 1`: the first
// attempt at the level, won or lost. "bricks" is the mean carried into the end zone by the
// runs won, "min" the fewest. With --keep the runs' data folders stay in DIR/SKILL/, so
// `funnel DIR/SKILL` draws that skill's curve from the runs' own analytics.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "content/LevelValues.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  int level = 0;
  std::size_t skill = 0;
  unsigned seed = 0;
  bool finished = false;
  bool won = false;
  int bricksAtEnd = -1;
};

// The game's exit line (its last line of output) read into the run.
void Play(const std::string& game, const fs::path& data, const std::string& skill, Run& run) {
  const std::string command = "'" + game + "' --headless --accept-consent --autoplay=" + skill +
                              " --level " + std::to_string(run.level) + " --seed " + std::to_string(run.seed) +
                              " --runs 1 --frames 20000 --log-level error --data-dir '" + data.string() + "' 2>/dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return;
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  ::pclose(out);
  const std::size_t start = text.rfind('{');
  if (start == std::string::npos) return;
  const nlohmann::json line = nlohmann::json::parse(text.substr(start), nullptr, false);
  if (!line.is_object()) return;
  const int won = line.value("levelsWon", 0), lost = line.value("levelsLost", 0);
  run.finished = won + lost > 0;
  run.won = won > 0;
  run.bricksAtEnd = line.value("bricksAtEnd", -1);
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    if (comma > from) out.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Plays every level many times per player skill and reports win rates and bricks left."};
  int seeds = 50, only = -1;
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::string skillList = "novice,average,expert", keep;
  std::string game = (fs::path(argv[0]).parent_path() / "quorvel").string();
  cli.add_option("--seeds", seeds, "Runs per level and skill, seeds 1..N")->check(CLI::Range(1, 10000));
  cli.add_option("--skills", skillList, "Comma-separated skills: novice, average, expert, exact");
  cli.add_option("--layout", only, "Only this layout number")->check(CLI::Range(0, content::kLayoutCount - 1));
  cli.add_option("--jobs", jobs, "Games played side by side")->check(CLI::Range(1u, 64u));
  cli.add_option("--keep", keep, "Keep the runs' data folders here, one folder per skill");
  cli.add_option("--game", game, "The game program");
  CLI11_PARSE(cli, argc, argv);

  const std::vector<std::string> skills = Split(skillList);
  for (const std::string& s : skills)
    if (s != "novice" && s != "average" && s != "expert" && s != "exact") {
      std::fprintf(stderr, "unknown skill %s\n", s.c_str());
      return 2;
    }
  const fs::path root = keep.empty() ? fs::temp_directory_path() / ("level_curve-" + std::to_string(::getpid())) : fs::path(keep);

  std::vector<Run> runs;
  for (int level = 0; level < content::kLayoutCount; ++level) {
    if (only >= 0 && level != only) continue;
    for (std::size_t k = 0; k < skills.size(); ++k)
      for (int s = 1; s <= seeds; ++s) runs.push_back({.level = level, .skill = k, .seed = static_cast<unsigned>(s)});
  }
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < runs.size(); i = next++) {
        Run& r = runs[i];
        const fs::path data = root / skills[r.skill] / (std::to_string(r.level) + "_" + std::to_string(r.seed));
        // A game that could not start (a busy machine) is tried again from a fresh folder.
        for (int attempt = 0; attempt < 3 && !r.finished; ++attempt) {
          fs::remove_all(data);
          fs::create_directories(data);
          Play(game, data, skills[r.skill], r);
        }
        if (keep.empty()) fs::remove_all(data);
      }
    });
  for (std::thread& w : workers) w.join();
  if (keep.empty()) fs::remove_all(root);

  std::printf("level");
  for (const std::string& s : skills) std::printf(" | %7s: win%% bricks  min", s.c_str());
  std::printf("\n");
  int unfinished = 0;
  for (int level = 0; level < content::kLayoutCount; ++level) {
    if (only >= 0 && level != only) continue;
    std::printf("%5d", level + 1);
    for (std::size_t k = 0; k < skills.size(); ++k) {
      int played = 0, won = 0, bricks = 0, fewest = -1;
      for (const Run& r : runs) {
        if (r.level != level || r.skill != k) continue;
        ++played;
        if (!r.finished) ++unfinished;
        if (!r.won) continue;
        ++won;
        bricks += std::max(0, r.bricksAtEnd);
        fewest = fewest < 0 ? r.bricksAtEnd : std::min(fewest, r.bricksAtEnd);
      }
      std::printf(" | %13.0f %6.1f %4d", 100.0 * won / std::max(1, played), won ? double(bricks) / won : 0.0, fewest);
    }
    std::printf("\n");
  }
  if (unfinished > 0) std::printf("%d runs did not finish (no exit line, or no end within 20000 frames)\n", unfinished);
  return unfinished == 0 ? 0 : 1;
}
