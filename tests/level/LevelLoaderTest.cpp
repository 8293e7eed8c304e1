// Layout files as resources: found, missing, or bad with one clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "level/LevelLoader.h"
#include "level/LevelScript.h"
#include "platform/core/Template.h"
#include "level/LayoutFolderFixture.h"

namespace {

// Each test works on a folder of JSON files: Write puts a piece there under a name such as 3_0,
// and Resources::Load then asks for it as Level/3_0. A good file gives a template, which
// Instantiate turns into an object with a LevelScript and its children; otherwise the result is
// null, and the log shows whether that was reported. Files must be written before they are asked
// for.
class LevelLoaderTest : public test::LayoutFolderTest {
 protected:
  LevelLoaderTest() : LayoutFolderTest("levels") {}
};

const char* kPiece = R"({"version": 1, "distance": 24, "height": 2, "objects": [
  {"kind": "ground", "position": [0, -4, 12], "size": [3, 10, 24]},
  {"kind": "brick", "position": [0, 2.85, 4], "count": 4, "step": [0, 0, 0.75]}]})";

}  // namespace

TEST_F(LevelLoaderTest, APieceBuildsItsLevelScriptAndOneObjectPerEntry) {
  Write("3_0", kPiece);
  const eng::Template* t = eng::Resources::Load("Level/3_0");
  ASSERT_NE(t, nullptr);
  eng::GameObject* piece = eng::Instantiate(*t);
  auto* script = piece->GetComponent<LevelScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_FLOAT_EQ(script->distance, 24);
  EXPECT_FLOAT_EQ(script->height, 2);
  ASSERT_EQ(piece->transform().childCount(), 5);  // the ground and four bricks
  EXPECT_EQ(piece->transform().GetChild(0)->gameObject()->name, "ground");
  EXPECT_EQ(piece->transform().GetChild(4)->gameObject()->name, "brick");
  // Children follow the order of the document, with the copies of an entry side by side, so child
  // 4 is the last brick: z = 4 + 3 * 0.75 = 6.25.
  EXPECT_TRUE(piece->transform().GetChild(4)->localPosition() == eng::Vector3(0, 2.85f, 6.25f));
  EXPECT_EQ(CountLog(eng::LogLevel::Error), 0);
}

TEST_F(LevelLoaderTest, TheContentLayerBuildsEachKind) {
  Write("3_0", kPiece);
  int bricks = 0;
  LevelLoader::SetBuilder(LayoutKind::Brick, [&](eng::GameObject& go, const LayoutObject& entry) {
    EXPECT_EQ(entry.kind, LayoutKind::Brick);
    go.tag = "collectBrick";
    ++bricks;
  });
  eng::GameObject* piece = eng::Instantiate(*eng::Resources::Load("Level/3_0"));
  // Once for each copy, not for each entry. Loading and instantiating together run the builder
  // four times, not eight.
  EXPECT_EQ(bricks, 4);
  EXPECT_EQ(piece->transform().GetChild(1)->gameObject()->tag, "collectBrick");
  EXPECT_EQ(piece->transform().GetChild(0)->gameObject()->tag, "Untagged");
}

TEST_F(LevelLoaderTest, AMissingPieceIsQuietlyAbsent) {
  EXPECT_EQ(eng::Resources::Load("Level/5_0"), nullptr);
  // No entry of any level, so asking for a piece that may not exist costs nothing in the log.
  EXPECT_EQ(log().size(), 0u);
}

TEST_F(LevelLoaderTest, ABadFileLogsOneErrorNamingTheFileAndTheField) {
  Write("4_1", R"({"version": 1, "distance": 24, "height": 0, "objects": [{"kind": "lava", "position": [0,0,0]}]})");
  EXPECT_EQ(eng::Resources::Load("Level/4_1"), nullptr);
  // This has to stop the test on failure, because back() below needs a log that is not empty.
  ASSERT_EQ(CountLog(eng::LogLevel::Error), 1);
  const std::string& line = log().back().text;
  EXPECT_NE(line.find((folder_ / "4_1.json").string()), std::string::npos) << line;
  EXPECT_NE(line.find("objects[0].kind"), std::string::npos) << line;
}

TEST_F(LevelLoaderTest, OnlyLevelNamesReachTheFileSystem) {
  Write("3_0", kPiece);
  EXPECT_EQ(LevelLoader::FileFor("Level/3_0"), (folder_ / "3_0.json").string());
  // These fail on the shape of the name: a step out of the folder, a missing or non-numeric part,
  // another prefix, or an extension already added.
  for (const char* name : {"Level/../3_0", "Level/3_0/../../x", "Level/3", "Level/a_0", "Level/3_", "Other/3_0", "Level/3_0.json"})
    EXPECT_EQ(LevelLoader::FileFor(name), "") << name;
  // 3_0.json exists, yet this roundabout name for it gives no template.
  EXPECT_EQ(eng::Resources::Load("Level/3_0/../3_0"), nullptr);
}
