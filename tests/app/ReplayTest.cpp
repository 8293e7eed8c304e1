// Replay files: what is written reads back the same, and a damaged or foreign file is refused
// with a line naming the file and what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/Replay.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder and one replay path inside it, and removes the folder
// afterwards. One test records three frames with ReplayWriter and compares what Replay::Load
// returns; the other writes hand-made text to the same path and checks the error from Load. The
// StateHasher test at the end needs no folder and stands outside the fixture.
class ReplayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the string
    // holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "quorvel-replay-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path() const { return (folder_ / "run.replay").string(); }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and a Load
  // that follows sees the whole text.
  void Write(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }

  fs::path folder_;
};

TEST_F(ReplayFile, WhatIsRecordedReadsBackFrameByFrame) {
  ReplayHeader header;
  header.gameVersion = "9.9.9";
  header.seed = 77;
  header.frameTime = 0.0;  // every frame's time is written
  header.width = 405;
  header.height = 720;
  header.setup = {{"level", 3}};
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(Path(), header, error)) << error;
  writer.FrameTime(0, 0.0171f);
  writer.FrameTime(1, 0.0171f);  // unchanged: not written again
  // 202.5 and 324.125 are exact in binary but 1/3 is not, so the second position shows whether
  // enough digits are written.
  writer.Input(1, {{InputEvent::Type::PointerDown, {202.5f, 324.125f}, KeyCode::None},
                   {InputEvent::Type::PointerUp, {1.0f / 3.0f, 700}, KeyCode::None}});
  writer.FrameTime(2, 0.0163f);
  writer.ScreenSize(2, 720, 1280);
  writer.Input(2, {{InputEvent::Type::KeyDown, {}, KeyCode::Escape}, {InputEvent::Type::KeyUp, {}, KeyCode::F12}});
  writer.Hash(2, 0xfedcba9876543210ull);
  // The first argument is the number of frames, one more than the last frame index, 2.
  ASSERT_TRUE(writer.Close(3, 0x0123456789abcdefull, error)) << error;

  auto replay = Replay::Load(Path(), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->header.gameVersion, "9.9.9");
  EXPECT_EQ(replay->header.seed, 77u);
  EXPECT_EQ(replay->header.setup["level"], 3);
  EXPECT_EQ(replay->frameCount, 3);
  EXPECT_EQ(replay->endHash, 0x0123456789abcdefull);
  EXPECT_EQ(replay->hashes.at(2), 0xfedcba9876543210ull);
  ASSERT_EQ(replay->frames.size(), 3u);
  EXPECT_EQ(*replay->frames.at(0).dt, 0.0171f);
  // Frame 1 has an entry because of its input, but its time equals frame 0's, so its dt stays
  // empty.
  EXPECT_FALSE(replay->frames.at(1).dt);
  const auto& up = replay->frames.at(1).input.at(1);
  EXPECT_EQ(up.type, InputEvent::Type::PointerUp);
  EXPECT_EQ(up.position.x, 1.0f / 3.0f);  // positions come back to the bit
  const ReplayFrame& third = replay->frames.at(2);
  EXPECT_EQ(*third.dt, 0.0163f);
  EXPECT_EQ(third.screenSize, std::make_pair(720, 1280));
  EXPECT_EQ(third.input.at(0).key, KeyCode::Escape);
  EXPECT_EQ(third.input.at(1).key, KeyCode::F12);
}

TEST_F(ReplayFile, ADamagedOrForeignFileIsRefusedWithWhatIsWrong) {
  const std::string head = "QUORVEL REPLAY 1\n{\"game\":\"0.1.0\",\"seed\":1,\"frameTime\":0.0166,\"size\":[405,720]}\n";
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"another format version", "QUORVEL REPLAY 2\n{}\nend 0 0000000000000000\n", "is format version 2; this game reads version 1"},
      {"not a replay", "P6\n405 720\n255\n", "is not a replay file"},
      {"empty", "", "is not a replay file"},
      {"cut short", head + "10 d 1 2\n", "stops before its end line"},
      {"a broken header", "QUORVEL REPLAY 1\n{\"game\":\n", "line 2: a bad header"},
      {"a header without its seed", "QUORVEL REPLAY 1\n{\"game\":\"0.1.0\",\"frameTime\":0,\"size\":[1,1]}\nend 0 0000000000000000\n",
       "line 2: a bad header"},
      {"an unknown line kind", head + "10 z 1 2\nend 20 0000000000000000\n", "line 3: an unknown line kind 'z'"},
      {"frames out of order", head + "10 d 1 2\n5 u 1 2\nend 20 0000000000000000\n", "line 4: not a frame line"},
      {"a position that is no number", head + "10 d 1 nan\nend 20 0000000000000000\n", "line 3: a bad pointer position"},
      {"an unknown key", head + "10 k Hyper\nend 20 0000000000000000\n", "line 3: an unknown key"},
      {"a short hash", head + "60 h abc\nend 60 0000000000000000\n", "line 3: a bad state hash"},
      {"lines after the end", head + "end 20 0000000000000000\n30 d 1 2\n", "line 4: lines after the end line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.text);
    std::string error;
    EXPECT_FALSE(Replay::Load(Path(), error));
    // The message must carry the path as well as the fault, so both are searched for separately.
    EXPECT_NE(error.find("replay " + Path()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  // The folder exists but this file was never written, so the error concerns the missing file
  // alone.
  EXPECT_FALSE(Replay::Load((folder_ / "none.replay").string(), error));
  EXPECT_NE(error.find("is not there"), std::string::npos) << error;
}

TEST(StateHasher, TellsPlacesApartButNotMinusZeroFromZero) {
  StateHasher a, b, c;
  a.Vector({0.0f, 1.0f, 2.0f});
  // Minus zero compares equal to zero but has a different sign bit, so hashing the raw bits would
  // tell a and b apart.
  b.Vector({-0.0f, 1.0f, 2.0f});
  // This literal rounds to the next float above 2, so the smallest possible step there must change
  // the hash.
  c.Vector({0.0f, 1.0f, 2.0000002f});
  EXPECT_EQ(a.value(), b.value());
  EXPECT_NE(a.value(), c.value());
  // Leading zeros are kept, giving 16 digits, the same width as the hashes in the end lines above.
  EXPECT_EQ(HashText(0x00ab), "00000000000000ab");
}

}  // namespace
