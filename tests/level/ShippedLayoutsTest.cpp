// Every layout the game ships reads cleanly and can be played through with its catalogue entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelValues.h"
#include "level/ClimbCheck.h"
#include "level/LevelFixture.h"
#include "level/LevelLoader.h"
#include "platform/core/SceneManager.h"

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

namespace {

class ShippedLevels : public test::LevelHarness {};

}  // namespace

TEST_F(ShippedLevels, EveryLevelBuildsWithoutAnError) {
  const std::string dir = std::string(QUORVEL_ASSET_DIR) + "/levels";
  LevelLoader::SetFolder(dir);
  eng::SceneManager::Register(1, "Game", [this] {
    follower_ = content::CreateRunner();
    content::CreateLevel({follower_});
  });
  for (int n = 0; n < content::kLayoutCount; ++n) {
    Values::currentLevel = n;
    world().LoadSceneNow(1);
    Step();
    GameManager* gm = GameManager::scr;
    ASSERT_NE(gm, nullptr);
    std::size_t files = 0;
    for (int i = 0; i < 2; ++i)
      files += std::filesystem::exists(dir + "/" + std::to_string(n) + "_" + std::to_string(i) + ".json") ? 1 : 0;
    EXPECT_EQ(gm->pieces.size(), files) << "level " << n;
    EXPECT_EQ(gm->allPoints.size(), 5 * files - 2) << "level " << n;
    EXPECT_EQ(gm->endBlocks.size(), static_cast<std::size_t>(content::CatalogueEndCubes()[static_cast<std::size_t>(n)]));
    EXPECT_NE(gm->chestTemp, nullptr);
    EXPECT_EQ(gm->stairs.size(), 600u);
    EXPECT_EQ(gm->bricks.size(), 600u);
    EXPECT_EQ(static_cast<int>(log().size()), 0) << "level " << n << ": " << (log().empty() ? "" : log().front().text);
  }
  eng::SceneManager::ClearRegistry();
}
