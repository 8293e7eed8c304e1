// Layout files as a hostile folder might hold them: every one is refused with an error that
// names the file and what is wrong, quickly, without hanging or swallowing memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "level/LevelLoader.h"
#include "platform/core/Template.h"
#include "level/LayoutFolderFixture.h"

namespace fs = std::filesystem;

namespace {

// Ties the tests to the single file 0_0.json, which they fill or replace and then load as
// Level/0_0. File and Write are public because the case lambdas reach them through a
// DamagedLayouts reference, and a derived test class has no protected access that way.
class DamagedLayouts : public test::LayoutFolderTest {
 protected:
  DamagedLayouts() : LayoutFolderTest("layouts") {}
  // Runs before the base TearDown, which drops the temporary folder. The error_code overload keeps
  // a test that left no usable file from throwing here.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(File(), fs::perms::owner_all, ec);  // so the folder can be removed
    LayoutFolderTest::TearDown();
  }

 public:
  fs::path File() const { return folder_ / "0_0.json"; }
  // Hides the two-argument Write of the base, so the call inside has to name its class or it would
  // not find that overload.
  void Write(const std::string& text) { LayoutFolderTest::Write("0_0", text); }
};

// A piece around its objects, so a case only spells out what it breaks.
std::string Piece(const std::string& objects) {
  return R"({"version": 1, "distance": 20, "height": 0, "objects": [)" + objects + "]}";
}

// Describes entries times count things in little text: Rows(3, "gem", 200) is three entries
// standing for 600 gems. Zero entries give an empty string, which Piece turns into an empty array.
std::string Rows(int entries, const std::string& kind, int count) {
  std::string objects;
  for (int i = 0; i < entries; ++i) {
    if (i) objects += ",";
    objects += R"({"kind": ")" + kind + R"(", "position": [0, 1, 2], "count": )" + std::to_string(count) +
               R"(, "step": [0, 0, 0.5]})";
  }
  return objects;
}

struct Case {
  const char* what;
  std::function<void(DamagedLayouts&)> make;
  const char* expected;  // part of the error line after the file name
};

}  // namespace

TEST_F(DamagedLayouts, EachIsRefusedWithOneErrorNamingTheFileAndTheField) {
  const std::string good = Piece(Rows(1, "gem", 1));
  const Case cases[] = {
      {"truncated", [&](DamagedLayouts& t) { t.Write(good.substr(0, good.size() / 2)); }, "not valid JSON at objects[0]"},
      {"empty", [](DamagedLayouts& t) { t.Write(""); }, "not valid JSON at (document)"},
      {"a wrong type", [](DamagedLayouts& t) { t.Write(R"({"version": 1, "distance": "far", "height": 0, "objects": []})"); },
       "distance: expected a number"},
      {"a number no double holds",
       [](DamagedLayouts& t) { t.Write(R"({"version": 1, "distance": 1e400, "height": 0, "objects": []})"); },
       "distance: number out of range"},
      {"minus infinity inside an array",
       [](DamagedLayouts& t) { t.Write(Piece(R"({"kind": "gem", "position": [0, -1e999, 2]})")); },
       "objects[0].position[1]: number out of range"},
      {"a number past what a level uses",
       [](DamagedLayouts& t) { t.Write(R"({"version": 1, "distance": 2e6, "height": 0, "objects": []})"); },
       "distance: number out of range"},
      {"NaN", [](DamagedLayouts& t) { t.Write(R"({"version": 1, "distance": NaN, "height": 0, "objects": []})"); },
       "not valid JSON at distance"},
      {"half a million bricks", [](DamagedLayouts& t) { t.Write(Piece(Rows(1000, "brick", 500))); },
       "objects[1].count: brings the piece to 1000 bricks, more than the 500"},
      {"too many gems", [](DamagedLayouts& t) { t.Write(Piece(Rows(3, "gem", 200))); },
       "objects[2].count: brings the piece to 600 gems"},
      {"too many things", [](DamagedLayouts& t) { t.Write(Piece(Rows(3, "ring", 400))); },
       "objects[2].count: brings the piece to 1200 objects"},
      {"too many entries", [](DamagedLayouts& t) { t.Write(Piece(Rows(1001, "ring", 1))); },
       "objects: 1001 entries, more than the 1000"},
      {"deep nesting", [](DamagedLayouts& t) { t.Write(std::string(100000, '[') + std::string(100000, ']')); },
       "nested more than 8 deep"},
      {"invalid UTF-8", [](DamagedLayouts& t) { t.Write(R"({"version": 1, "name": "caf)" "\xC3\x28" R"(", "distance": 4})"); },
       "not valid JSON at name: "},
      {"a field name with a control byte", [](DamagedLayouts& t) { t.Write("{\"vers\x7Fion\": 1}"); },
       "vers\\x7Fion: unknown field"},
      {"a 50 MB file", [](DamagedLayouts& t) { std::ofstream(t.File()); fs::resize_file(t.File(), 50u << 20); },
       "is 52428800 bytes, more than the 262144 allowed"},
      {"a good piece one byte past the bound",
       [](DamagedLayouts& t) { t.Write(Piece("") + std::string(LayoutLimits::kMaxFileBytes + 1 - Piece("").size(), ' ')); },
       "is 262145 bytes, more than the 262144 allowed"},
      {"a FIFO", [](DamagedLayouts& t) { ASSERT_EQ(::mkfifo(t.File().c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to a device", [](DamagedLayouts& t) { fs::create_symlink("/dev/zero", t.File()); }, "is not a regular file"},
      {"a link loop", [](DamagedLayouts& t) { fs::create_symlink(t.File(), t.File()); }, "cannot be opened"},
      {"a folder in its place", [](DamagedLayouts& t) { fs::create_directory(t.File()); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(File(), ec);
    eng::Resources::Clear();
    LevelLoader::Install(folder_.string());
    ClearLog();
    c.make(*this);
    EXPECT_EQ(eng::Resources::Load("Level/0_0"), nullptr);
    ASSERT_EQ(CountLog(eng::LogLevel::Error), 1);
    EXPECT_EQ(CountLog(eng::LogLevel::Error, File().string() + ": "), 1) << log().back().text;
    EXPECT_EQ(CountLog(eng::LogLevel::Error, c.expected), 1) << log().back().text;
  }
}

TEST_F(DamagedLayouts, AFileTheGameMayNotReadIsNamedWithTheReason) {
  // Permission bits do not stop root, so the load would succeed there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // The content is valid, which leaves the permissions as the only reason to refuse it.
  Write(Piece(""));
  fs::permissions(File(), fs::perms::none);
  EXPECT_EQ(eng::Resources::Load("Level/0_0"), nullptr);
  EXPECT_EQ(CountLog(eng::LogLevel::Error, File().string() + ": cannot be opened: Permission denied"), 1);
}

TEST_F(DamagedLayouts, AKeyGivenTwiceIsReadWithAWarningNamingIt) {
  // One key is repeated at the top level and one inside an array entry, so the warning has to
  // carry the full path in both places.
  Write(R"({"version": 1, "distance": 4, "height": 0, "distance": 30, "objects": [
           {"kind": "gem", "position": [0, 1, 2], "position": [0, 1, 3]}]})");
  const eng::Template* t = eng::Resources::Load("Level/0_0");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(CountLog(eng::LogLevel::Error), 0);
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, File().string() + ": distance: given more than once"), 1);
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "objects[0].position: given more than once"), 1);
}

TEST_F(DamagedLayouts, APieceAtEveryLimitIsStillRead) {
  // 500 bricks and 500 gems: exactly the most a piece may hold.
  Write(Piece(Rows(1, "brick", 500) + "," + Rows(1, "gem", 500)));
  EXPECT_NE(eng::Resources::Load("Level/0_0"), nullptr);
  // And a file of exactly the most a piece's file may be.
  eng::Resources::ClearCache();
  Write(Piece("") + std::string(LayoutLimits::kMaxFileBytes - Piece("").size(), ' '));
  EXPECT_NE(eng::Resources::Load("Level/0_0"), nullptr);
  EXPECT_EQ(CountLog(eng::LogLevel::Error), 0);
}
