// The data folder as a hostile or careless machine may leave it: special files, planted
// links, half-written leftovers, a second game on the same folder, damaged numbers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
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

// The first game runs in a child process of its own: it takes the folder's lock as any game
// does, and at the parent's word writes the progress it made and quits. Only system calls
// after the fork: the parent has threads.
class FirstGame {
 public:
  FirstGame(const std::string& savePath, const Bytes& laterSave) {
    if (::pipe(ready_) != 0 || ::pipe(quit_) != 0) throw std::runtime_error("no pipes");
    pid_ = ::fork();
    if (pid_ == 0) Child(savePath + ".lock", savePath, laterSave);
    char c = 0;
    if (::read(ready_[0], &c, 1) != 1) throw std::runtime_error("the first game did not start");
  }
  // Writes its later progress and quits; true once it has.
  bool Quit() {
    char c = 'q';
    int status = 0;
    return ::write(quit_[1], &c, 1) == 1 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }
  ~FirstGame() {
    for (int fd : {ready_[0], ready_[1], quit_[0], quit_[1]}) ::close(fd);
  }

 private:
  [[noreturn]] void Child(const std::string& lockPath, const std::string& savePath, const Bytes& laterSave) {
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    char c = 'r';
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::write(ready_[1], &c, 1) != 1) ::_exit(1);
    if (::read(quit_[0], &c, 1) != 1) ::_exit(1);
    const int save = ::open(savePath.c_str(), O_WRONLY | O_TRUNC);
    const bool ok = save >= 0 && ::write(save, laterSave.data(), laterSave.size()) == ssize_t(laterSave.size());
    ::_exit(ok ? 0 : 1);
  }

  int ready_[2]{-1, -1}, quit_[2]{-1, -1};
  pid_t pid_ = -1;
};

TEST_F(SaveSafety, ASecondGameNeverSavesEvenAfterTheFirstHasQuit) {
  WriteBytes(SavePath(), SaveFormat::Serialize({true, 13, true, true, 14, false, 300}));
  const Bytes level21 = SaveFormat::Serialize({true, 21, true, true, 22, false, 900});
  FirstGame first(SavePath(), level21);

  SA::Hide::Load();  // this game reads level 13 while the first one plays on
  EXPECT_EQ(Values::currentLevel, 13);
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "another game is using"), 1);
  ASSERT_TRUE(first.Quit());  // ...reaching level 21 before it quits

  SA::AddLevel();  // this game's win: it would put back level 14
  SA::Hide::Save();
  EXPECT_EQ(ReadBytes(SavePath()), level21);
  EXPECT_GE(CountLog(eng::LogLevel::Warning, "progress not saved: another game is using"), 2);
}

// A full descriptor table, as `ulimit -n 4` makes at the start, fails the opens it reaches:
// the lock's or, once the lock is had, the save file's.
class OutOfDescriptors {
 public:
  OutOfDescriptors() {
    ::getrlimit(RLIMIT_NOFILE, &old_);
    rlimit low = old_;
    low.rlim_cur = std::min<rlim_t>(old_.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
  }
  ~OutOfDescriptors() {
    for (int fd : held_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &old_);
  }

 private:
  rlimit old_{};
  std::vector<int> held_;
};

TEST_F(SaveSafety, AGameOutOfFileDescriptorsLeavesTheSaveAsItIsAndNeverSavesOverIt) {
  const Bytes level21 = SaveFormat::Serialize({true, 21, true, true, 22, false, 900});
  for (const bool lockFirst : {false, true}) {
    SCOPED_TRACE(lockFirst ? "the lock had, the file not" : "neither the lock nor the file");
    fs::remove_all(Folder() / "game");
    fs::create_directory(Folder() / "game");
    eng::Application::persistentDataPath = (Folder() / "game").string();
    const std::string save = SA::Hide::SavePath();
    WriteBytes(save, level21);
    std::string error;
    if (lockFirst) {
      ASSERT_EQ(SaveFile::TakeLock(save, error), SaveFile::Lock::Held) << error;
    }
    {
      OutOfDescriptors full;
      SA::Hide::Load();
    }
    EXPECT_EQ(Values::currentLevel, 0) << "nothing was read";
    EXPECT_FALSE(fs::exists(save + ".bad")) << "a good file was taken for a damaged one";
    SA::Hide::Save();  // descriptors to spare again: still not over what was not read
    EXPECT_EQ(ReadBytes(save), level21);
    EXPECT_GE(CountLog(eng::LogLevel::Warning, "progress not saved"), 1);
    defaultValues.Restore();
  }
}

// A game that does not hold the folder has no say over its files: a damaged save stays for
// the game that does, and a lock file that is a planted link or a FIFO gives no one the folder.
TEST_F(SaveSafety, AGameWithoutTheLockNeitherMovesNorWritesAnything) {
  const Bytes damaged{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  const fs::path victim = Folder() / "victim";
  struct Case {
    const char* what;
    std::function<void(const std::string& lock)> make;
    const char* says;
  };
  int other = -1;
  const Case cases[] = {
      {"another game holds it",
       [&](const std::string& lock) {
         other = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
         ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
       },
       "another game is using"},
      {"a link in the lock's place", [&](const std::string& lock) { fs::create_symlink(victim, lock); },
       "is not a regular file (a symbolic link)"},
      {"a FIFO in the lock's place", [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
       "is not a regular file (a FIFO)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Folder() / "game");
    fs::create_directory(Folder() / "game");
    eng::Application::persistentDataPath = (Folder() / "game").string();
    const std::string save = SA::Hide::SavePath();
    WriteBytes(save, damaged);
    WriteBytes(victim, {'k'});
    c.make(save + ".lock");
    SA::Hide::Load();
    SA::Hide::Save();
    EXPECT_EQ(ReadBytes(save), damaged);
    EXPECT_FALSE(fs::exists(save + ".bad"));
    EXPECT_EQ(ReadBytes(victim), Bytes{'k'});
    EXPECT_GE(CountLog(eng::LogLevel::Warning, c.says), 2) << "at the load and at the save";
    if (other >= 0) ::close(other);
    other = -1;
  }
}

// The reader takes in no more than a save can be, and refuses one byte past it unread.
TEST_F(SaveSafety, ASaveIsReadUpToItsBoundAndOneBytePastIsSetAside) {
  for (const std::size_t size : {SaveFormat::maxFileBytes, SaveFormat::maxFileBytes + 1}) {
    SCOPED_TRACE(size);
    Bytes bytes = SaveFormat::Serialize({true, 3, true, true, 4, false, 10});
    bytes.resize(size, 0);
    WriteBytes(SavePath(), bytes);
    fs::remove(SavePath() + ".bad");
    SA::Hide::Load();
    const std::string reason = size > SaveFormat::maxFileBytes ? "more than the 4096 allowed" : "data after the end of the stream";
    EXPECT_EQ(CountLog(eng::LogLevel::Warning, reason), 1);
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), bytes);
  }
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
