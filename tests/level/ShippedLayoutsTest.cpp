// Every layout the game ships reads cleanly and can be played through with its catalogue entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelValues.h"
#include "level/ClimbCheck.h"
#include "level/LevelFixture.h"
#include "level/LevelLoader.h"
#include "platform/core/SceneManager.h"

// The layout files in the asset folder are named by layout and piece, n_0.json and n_1.json, and
// are tested in three ways. This test reads them and runs ClimbCheck on the pieces of each layout
// with its number of end cubes. The next looks for certain kinds of object in chosen layouts,
// through ShippedPieces and CountOf. The last loads every layout as a real scene and checks what
// GameManager holds afterwards. Layout numbers count from 0, while the level numbers in some
// messages count from 1.
TEST(ShippedLayouts, EveryLayoutReadsAndEveryLevelCanBePlayedThrough) {
  const std::string dir = std::string(QUORVEL_ASSET_DIR) + "/levels";
  const ClimbModel model = content::MakeClimbModel(content::GameLevelValues());
  // Checked before the loop, which indexes the catalogue by layout number.
  ASSERT_EQ(content::CatalogueEndCubes().size(), static_cast<std::size_t>(content::kLayoutCount));
  for (int n = 0; n < content::kLayoutCount; ++n) {
    std::vector<LevelLayout> pieces;
    for (int i = 0; i < 2; ++i) {
      std::string file = dir + "/" + std::to_string(n) + "_" + std::to_string(i) + ".json";
      // A missing piece is no error by itself, as a straight level has only one; the check after
      // the loop requires at least one.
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
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.warnings.empty()) << "layout " << n << ": " << r.warnings.front();
  }
}

namespace {

std::vector<LevelLayout> ShippedPieces(int n) {
  std::vector<LevelLayout> pieces;
  for (int i = 0; i < 2; ++i) {
    const std::string file = std::string(QUORVEL_ASSET_DIR) + "/levels/" + std::to_string(n) + "_" + std::to_string(i) + ".json";
    LevelLayout layout;
    std::string error;
    // A file that is absent or cannot be read is left out without a word; the test above is the
    // one that reports a bad file.
    if (std::filesystem::exists(file) && LevelLoader::ReadFile(file, layout, error)) pieces.push_back(std::move(layout));
  }
  return pieces;
}

// Counts entries, not the copies they stand for: one entry with a count of 5 adds 1. The lesson on
// two walls therefore needs two Block entries.
int CountOf(const std::vector<LevelLayout>& pieces, LayoutKind kind) {
  int count = 0;
  for (const LevelLayout& piece : pieces)
    for (const LayoutObject& o : piece.objects) count += o.kind == kind ? 1 : 0;
  return count;
}

}  // namespace

// The course brings each element first on the level the README's table names: a layout
// regenerated from another seed, or a generator change, must not lose the lesson.
TEST(ShippedLayouts, EachNewElementIsThereOnTheLevelThatTeachesIt) {
  struct Lesson {
    int layout;
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*shows)(const std::vector<LevelLayout>&);
  };
  const Lesson lessons[] = {
      {3, "gems", [](const auto& p) { return CountOf(p, LayoutKind::Gem) > 0; }},
      {5, "magnet", [](const auto& p) { return CountOf(p, LayoutKind::Magnet) > 0; }},
      {7, "two walls in a row", [](const auto& p) { return CountOf(p, LayoutKind::Block) >= 2; }},
      {9, "trampoline", [](const auto& p) { return CountOf(p, LayoutKind::Trampoline) > 0; }},
      {11, "ring", [](const auto& p) { return CountOf(p, LayoutKind::Ring) > 0; }},
      {13, "rotator", [](const auto& p) { return CountOf(p, LayoutKind::Rotator) > 0; }},
      {15, "corner", [](const auto& p) { return p.size() == 2; }},
      {17, "gap", [](const auto& p) { return CountOf(p, LayoutKind::KillZone) > 0; }},
      {19, "hurdle", [](const auto& p) { return CountOf(p, LayoutKind::Obstacle) > 0; }},
      {21, "raised level", [](const auto& p) { return !p.empty() && p.front().height > 0.0f; }},
  };
  // Layout 3 is reported as level 4.
  for (const Lesson& l : lessons) EXPECT_TRUE(l.shows(ShippedPieces(l.layout))) << "level " << l.layout + 1 << " has no " << l.what;
  // Before the corner is taught a level is one straight piece.
  for (int n = 0; n < 15; ++n) EXPECT_EQ(ShippedPieces(n).size(), 1u) << "level " << n + 1;
}

namespace {

class ShippedLevels : public test::LevelHarness {};

}  // namespace

TEST_F(ShippedLevels, EveryLevelBuildsWithoutAnError) {
  const std::string dir = std::string(QUORVEL_ASSET_DIR) + "/levels";
  LevelLoader::SetFolder(dir);
  // The builder makes the runner first, because CreateLevel is handed it.
  eng::SceneManager::Register(1, "Game", [this] {
    follower_ = content::CreateRunner();
    content::CreateLevel({follower_});
  });
  for (int n = 0; n < content::kLayoutCount; ++n) {
    // Set before the load, so that the scene is built for this level.
    Values::currentLevel = n;
    world().LoadSceneNow(1);
    Step();
    GameManager* gm = GameManager::scr;
    ASSERT_NE(gm, nullptr);
    std::size_t files = 0;
    for (int i = 0; i < 2; ++i)
      files += std::filesystem::exists(dir + "/" + std::to_string(n) + "_" + std::to_string(i) + ".json") ? 1 : 0;
    EXPECT_EQ(gm->pieces.size(), files) << "level " << n;
    // One more than the 5n - 3 points LevelPath gives for n pieces: 3 for a single piece, 8 for
    // two.
    EXPECT_EQ(gm->allPoints.size(), 5 * files - 2) << "level " << n;
    EXPECT_EQ(gm->endBlocks.size(), static_cast<std::size_t>(content::CatalogueEndCubes()[static_cast<std::size_t>(n)]));
    EXPECT_NE(gm->chestTemp, nullptr);
    // The same 600 stairs and 600 bricks are expected for every level, whatever its length.
    EXPECT_EQ(gm->stairs.size(), 600u);
    EXPECT_EQ(gm->bricks.size(), 600u);
    // Any log entry fails the level, not only an error.
    EXPECT_EQ(static_cast<int>(log().size()), 0) << "level " << n << ": " << (log().empty() ? "" : log().front().text);
  }
  // The registered builder captures this, so it must not stay behind after the fixture is gone.
  eng::SceneManager::ClearRegistry();
}
