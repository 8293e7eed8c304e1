// The reader of outside files and the writer of the game's own: bounds, what is refused, and
// that nothing planted in a file's place is ever written through or waited on.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/core/Files.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using eng::FileRead;

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Files : public ::testing::Test {
 protected:
  std::string Path(const char* name = "file") const { return (folder_ / name).string(); }
  void Write(const std::string& text, const char* name = "file") const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  TempFolder folder_{"files"};
};

TEST_F(Files, AFileIsReadUpToItsBoundAndRefusedOneBytePast) {
  std::string out, error;
  Write(std::string(100, 'x'));
  EXPECT_EQ(eng::ReadRegularFile(Path(), 100, out, error), FileRead::Ok);
  EXPECT_EQ(out.size(), 100u);
  EXPECT_EQ(eng::ReadRegularFile(Path(), 99, out, error), FileRead::Failed);
  EXPECT_NE(error.find("is 100 bytes, more than the 99 allowed"), std::string::npos) << error;
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(eng::ReadRegularFile(Path("none"), 100, out, error), FileRead::Missing);
}

TEST_F(Files, TheTailOfALongFileIsReadAndWhatCameBeforeItCounted) {
  Write("0123456789");
  std::string out, error;
  std::uint64_t skipped = 99;
  ASSERT_EQ(eng::ReadRegularFileTail(Path(), 10, out, skipped, error), FileRead::Ok) << error;
  EXPECT_EQ(out, "0123456789");
  EXPECT_EQ(skipped, 0u);
  ASSERT_EQ(eng::ReadRegularFileTail(Path(), 4, out, skipped, error), FileRead::Ok) << error;
  EXPECT_EQ(out, "6789");
  EXPECT_EQ(skipped, 6u);
  // A sparse gigabyte costs no more than its tail.
  fs::resize_file(Path(), 1ull << 30);
  ASSERT_EQ(eng::ReadRegularFileTail(Path(), 4, out, skipped, error), FileRead::Ok) << error;
  EXPECT_EQ(out, std::string(4, '\0'));
  EXPECT_EQ(skipped, (1ull << 30) - 4);
}

TEST_F(Files, ALinkIsReadThroughOnlyWhenTheReaderSaysSo) {
  Write("level");
  fs::create_symlink(Path(), Path("link"));
  std::string out, error;
  EXPECT_EQ(eng::ReadRegularFile(Path("link"), 100, out, error), FileRead::Ok);
  EXPECT_EQ(eng::ReadRegularFile(Path("link"), 100, out, error, eng::Links::Refuse), FileRead::Failed);
  EXPECT_NE(error.find("a symbolic link"), std::string::npos) << error;
}

// What may be planted where the game writes: each is refused with what it is, and whatever it
// leads to stays as it was.
struct Planted {
  const char* what;
  std::function<void(const std::string& at, const std::string& victim)> make;
  const char* named;
};

TEST_F(Files, OnlyARegularFileOfItsOwnIsEverWritten) {
  const std::string victim = Path("victim");
  const Planted cases[] = {
      {"a link to a file", [](auto& at, auto& v) { fs::create_symlink(v, at); }, "a symbolic link"},
      {"a link to nowhere yet", [](auto& at, auto& v) { fs::create_symlink(v + ".new", at); }, "a symbolic link"},
      {"a link to /dev/zero", [](auto& at, auto&) { fs::create_symlink("/dev/zero", at); }, "a symbolic link"},
      {"a second name of a file", [](auto& at, auto& v) { fs::create_hard_link(v, at); }, "a hard link"},
      {"a FIFO nobody reads", [](auto& at, auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a FIFO"},
      {"a folder", [](auto& at, auto&) { fs::create_directory(at); }, "a folder"},
  };
  for (const Planted& c : cases) {
    for (const eng::WriteMode mode : {eng::WriteMode::Replace, eng::WriteMode::Append, eng::WriteMode::Keep}) {
      SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(static_cast<int>(mode)));
      fs::remove_all(Path("own"));
      fs::remove_all(victim + ".new");
      Write("keep me", "victim");
      c.make(Path("own"), victim);
      std::string error;
      const int fd = eng::OpenOwnFile(Path("own"), mode, error);
      EXPECT_LT(fd, 0);
      if (fd >= 0) ::close(fd);
      EXPECT_NE(error.find(c.named), std::string::npos) << error;
      EXPECT_EQ(Contents(victim), "keep me");
      EXPECT_FALSE(fs::exists(victim + ".new"));
    }
  }
}

TEST_F(Files, AFifoWithAReaderIsRefusedToo) {
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  const int reader = ::open(Path().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  EXPECT_FALSE(eng::WriteOwnFile(Path(), "never", error));
  EXPECT_NE(error.find("a FIFO"), std::string::npos) << error;
  char c;
  EXPECT_LE(::read(reader, &c, 1), 0) << "nothing went down the pipe";
  ::close(reader);
}

TEST_F(Files, TheGamesOwnFileIsCreatedReplacedOrAppendedTo) {
  std::string error;
  ASSERT_TRUE(eng::WriteOwnFile(Path(), "first, longer", error)) << error;
  ASSERT_TRUE(eng::WriteOwnFile(Path(), "second", error)) << error;
  EXPECT_EQ(Contents(Path()), "second");
  const int fd = eng::OpenOwnFile(Path(), eng::WriteMode::Append, error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_TRUE(eng::WriteAll(fd, " and more"));
  ::close(fd);
  EXPECT_EQ(Contents(Path()), "second and more");
}

TEST_F(Files, AReplacementTakesTheLinksPlaceAndLeavesItsTargetAlone) {
  Write("keep me", "victim");
  fs::create_symlink(Path("victim"), Path());
  std::string error;
  ASSERT_TRUE(eng::ReplaceFile(Path(), "new", true, error)) << error;
  EXPECT_EQ(fs::symlink_status(Path()).type(), fs::file_type::regular);
  EXPECT_EQ(Contents(Path()), "new");
  EXPECT_EQ(Contents(Path("victim")), "keep me");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 2) << "no temporary file is left";
}

// A process out of file descriptors cannot tell a good file from a missing or bad one: it
// says so, rather than that the file is missing or damaged.
TEST_F(Files, AProcessOutOfDescriptorsGetsUnavailableNotMissingOrFailed) {
  Write("good");
  rlimit old{};
  ::getrlimit(RLIMIT_NOFILE, &old);
  rlimit low = old;
  low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 256);
  ::setrlimit(RLIMIT_NOFILE, &low);
  std::vector<int> held;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held.push_back(fd);
  std::string out, error, missingError;
  const FileRead present = eng::ReadRegularFile(Path(), 100, out, error);
  const FileRead absent = eng::ReadRegularFile(Path("none"), 100, out, missingError);
  for (int fd : held) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(present, FileRead::Unavailable);
  EXPECT_NE(error.find("Too many open files"), std::string::npos) << error;
  EXPECT_EQ(absent, FileRead::Unavailable);
  EXPECT_TRUE(eng::IsPassingTrouble(ENOMEM));
  EXPECT_FALSE(eng::IsPassingTrouble(EACCES));
}

}  // namespace
}  // namespace test
