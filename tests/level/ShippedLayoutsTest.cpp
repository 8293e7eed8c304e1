// Every layout the game ships reads cleanly and can be played through with its catalogue entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelValues.h"
#include "level/ClimbCheck.h"
#include "level/LevelLoader.h"

TEST(ShippedLayouts, EveryLayoutReadsAndEveryLevelCanBePlayedThrough) {
  const std::string dir = std::string(QUORVEL_ASSET_DIR) + "/levels";
  const ClimbModel model = content::MakeClimbModel(content::GameLevelValues());
  ASSERT_EQ(content::CatalogueEndCubes().size(), static_cast<std::size_t>(content::kLayoutCount));
  for (int n = 0; n < content::kLayoutCount; ++n) {
    std::vector<LevelLayout> pieces;
    for (int i = 0; i < 2; ++i) {
      std::string file = dir + "/" + std::to_string(n) + "_" + std::to_string(i) + ".json";
      if (!std::filesystem::exists(file)) continue;
      LevelLayout layout;
      std::string error;
      ASSERT_TRUE(LevelLoader::ReadFile(file, layout, error)) << file << ": " << error;
      pieces.push_back(std::move(layout));
    }
    ASSERT_FALSE(pieces.empty()) << "layout " << n << " has no pieces";
    ClimbReport r = ClimbCheck::Run(pieces, content::CatalogueEndCubes()[static_cast<std::size_t>(n)], model);
    EXPECT_TRUE(r.passable) << "layout " << n << ": " << r.failure;
    for (const ClimbHazard& h : r.hazards) EXPECT_FALSE(h.tight) << "layout " << n << ": no time to react at " << h.what;
    EXPECT_TRUE(r.warnings.empty()) << "layout " << n << ": " << r.warnings.front();
  }
}
