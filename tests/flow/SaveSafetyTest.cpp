// The data folder as a hostile or careless machine may leave it: special files, planted
// links, half-written leftovers, a second game on the same folder, damaged numbers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FlowFixture.h"
#include "flow/SA.h"
#include "flow/SaveFile.h"
#include "flow/SaveFormat.h"
#include "flow/Values.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SaveSafety : public FlowTest {
 protected:
  int FilesInFolder() const { return static_cast<int>(std::distance(fs::directory_iterator(Folder()), {})); }
};

TEST_F(SaveSafety, AFifoInPlaceOfTheSaveIsSetAsideWithoutWaitingOnIt) {
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  SA::Hide::Load();  // a blocking open would never return here
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "not a regular file"), 1);
  EXPECT_EQ(fs::symlink_status(SavePath() + ".bad").type(), fs::file_type::fifo);
  SA::Hide::Save();
  EXPECT_EQ(ReadBytes(SavePath()).size(), 235u);
}

TEST_F(SaveSafety, ALinkUnderTheOldTemporaryNameIsNeverWrittenThrough) {
  const fs::path victim = Folder() / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, SavePath() + ".tmp");

  SA::Hide::Save();
  EXPECT_EQ(fs::symlink_status(SavePath()).type(), fs::file_type::regular);
  EXPECT_EQ(ReadBytes(SavePath()).size(), 235u);
  EXPECT_EQ(ReadBytes(victim), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));

  SA::Hide::Load();  // the next start clears the leftover name away: the link, not its target
  EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath() + ".tmp")));
  EXPECT_TRUE(fs::exists(victim));
}

TEST_F(SaveSafety, LeftoversOfAKilledSaveAreRemovedAtStart) {
  Values::gems = 77;
  SA::Hide::Save();
  std::ofstream(SavePath() + ".tmp") << "half";
  std::ofstream(SavePath() + ".tmp.Ab12Cd") << "half";
  std::ofstream(Folder() / "data.dat.tmpfile.txt") << "not ours";
  defaultValues.Restore();
  SA::Hide::Load();
  EXPECT_EQ(Values::gems, 77);
  EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
  EXPECT_FALSE(fs::exists(SavePath() + ".tmp.Ab12Cd"));
  EXPECT_TRUE(fs::exists(Folder() / "data.dat.tmpfile.txt"));
}

TEST_F(SaveSafety, TwoWritersAtOnceNeverLeaveATornOrEmptyFile) {
  const Bytes a(235, 'a'), b(235, 'b');
  auto writer = [this](const Bytes& bytes, bool& ok) {
    std::string error;
    for (int i = 0; i < 200 && ok; ++i) ok = SaveFile::WriteAtomically(SavePath(), bytes, error);
  };
  bool okA = true, okB = true;
  std::thread first(writer, std::cref(a), std::ref(okA));
  std::thread second(writer, std::cref(b), std::ref(okB));
  first.join();
  second.join();
  EXPECT_TRUE(okA && okB);
  Bytes last = ReadBytes(SavePath());
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left behind";
}

TEST_F(SaveSafety, ASecondGameOnTheFolderWarnsAndDoesNotSave) {
  Values::gems = 5;
  SA::Hide::Save();
  const Bytes before = ReadBytes(SavePath());

  // Another game takes the folder: here, this test holding the lock through its own file.
  SaveFile::RemoveStaleTemporaries(SavePath());
  fs::remove(SavePath() + ".lock");
  int other = ::open((SavePath() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  SA::Hide::Load();
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "another game is using"), 1);
  Values::gems = 6;
  SA::Hide::Save();
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "progress not saved: another game is using"), 1);
  EXPECT_EQ(ReadBytes(SavePath()), before);

  ::close(other);  // once the other game is gone, this one saves again
  SA::Hide::Save();
  EXPECT_NE(ReadBytes(SavePath()), before);
}

TEST_F(SaveSafety, ANegativeLevelIsReadAsTheFirstAndTheLevelCountStopsAtItsTop) {
  WriteBytes(SavePath(), SaveFormat::Serialize({true, -4, true, true, INT_MAX, false, 70}));
  SA::Hide::Load();
  EXPECT_EQ(Values::currentLevel, 0);
  EXPECT_EQ(Values::allLevels, INT_MAX);
  SA::Appmetrica_level_start();
  EXPECT_EQ(Values::allLevels, INT_MAX);
}

}  // namespace
}  // namespace test
