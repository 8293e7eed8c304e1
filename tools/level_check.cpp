// Checks the shipped level layouts: every file reads, and every level can be played through.
//
//   level_check [--dir DIR] [--layout N] [--verbose]
//
// For each layout number it reads "N_0" and "N_1" (either may be missing, not both), plays
// the level with the game's scene values and prints, per hazard, the bricks carried and the
// bricks the climb needed. Exits with 1 when a file is bad or a level cannot be played.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "content/LevelValues.h"
#include "level/ClimbCheck.h"
#include "level/LevelLoader.h"

int main(int argc, char** argv) {
  CLI::App cli{"Checks that every level layout reads and can be played through."};
  std::string dir = std::string(QUORVEL_ASSET_DIR) + "/levels";
  int only = -1;
  bool verbose = false;
  cli.add_option("--dir", dir, "Folder of the layout files");
  cli.add_option("--layout", only, "Check only this layout number")->check(CLI::Range(0, content::kLayoutCount - 1));
  cli.add_flag("--verbose,-v", verbose, "Print every hazard");
  CLI11_PARSE(cli, argc, argv);

  const ClimbModel model = content::MakeClimbModel(content::GameLevelValues());
  const auto& cubes = content::CatalogueEndCubes();
  int bad = 0;
  for (int n = 0; n < content::kLayoutCount; ++n) {
    if (only >= 0 && n != only) continue;
    std::vector<LevelLayout> pieces;
    bool readable = true;
    for (int i = 0; i < 2; ++i) {
      std::string file = dir + "/" + std::to_string(n) + "_" + std::to_string(i) + ".json";
      if (!std::filesystem::exists(file)) continue;
      LevelLayout layout;
      std::string error;
      if (!LevelLoader::ReadFile(file, layout, error)) {
        std::printf("%s: %s\n", file.c_str(), error.c_str());
        readable = false;
        continue;
      }
      pieces.push_back(std::move(layout));
    }
    if (!readable || pieces.empty()) {
      if (pieces.empty() && readable) std::printf("layout %d: no pieces in %s\n", n, dir.c_str());
      ++bad;
      continue;
    }
    ClimbReport r = ClimbCheck::Run(pieces, cubes[static_cast<std::size_t>(n)], model);
    if (!r.passable) {
      std::printf("layout %2d: CANNOT BE PLAYED: %s\n", n, r.failure.c_str());
      ++bad;
      continue;
    }
    std::printf("layout %2d: ok, %5.1f units in %4.1f s, %zu hazards, bricks %d offered / %d collected / %d into the end, "
                "gems %d of %d, best %dx of %d\n",
                n, r.length, r.seconds, r.hazards.size(), r.bricksOffered, r.bricksCollected, r.bricksAtEnd,
                r.gemsCollected, r.gemsOffered, r.bestMultiplier, cubes[static_cast<std::size_t>(n)]);
    if (verbose) {
      for (const ClimbHazard& h : r.hazards)
        std::printf("    press at %6.1f with %2d bricks, %2d used%s: %s\n", h.at, h.bricksCarried, h.bricksUsed,
                    h.tight ? " (TIGHT)" : "", h.what.c_str());
    }
    for (const std::string& w : r.warnings) std::printf("    warning: %s\n", w.c_str());
  }
  return bad == 0 ? 0 : 1;
}
