// Loading and saving the player's progress: first run, round trips, bad files, crash safety.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "FlowFixture.h"
#include "flow/Config.h"
#include "flow/SA.h"
#include "flow/SaveFormat.h"
#include "flow/Values.h"
#include "platform/audio/AudioListener.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Checks the save cycle end to end: a test sets the static Values, calls SA::Hide::Save or Load,
// and compares the bytes on disk, the values in memory and the log. Both directions share those
// statics, so defaultValues.Restore() goes between a save and a load where the values read back
// must be shown to come from the file. Damaged files are made from SaveFormat::Serialize output or
// raw bytes. The offsets used here rest on a 235-byte file whose 16 value bytes sit at 218 to 233.
class Save : public FlowTest {};

// A file-size limit for one scope, with the signal ignored as the game ignores it.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops: SIGXFSZ would otherwise end the process at a
  // write past the limit, while an ignored one makes the write fail with an error the save can
  // report. Limit and signal belong to the whole process, so keep the scope short.
  explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Just the soft limit moves. An unprivileged process that lowers its hard limit cannot raise
    // it again, and the destructor has to.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undone in reverse order, so no write can meet the low limit with the earlier signal action
  // back in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

// Each value differs from its default, so a field skipped in either direction shows up. 560 also
// needs more than one byte (2 * 256 + 48), which catches a number cut short.
void SetProgress() {
  Values::privacyPolicyAccepted = true;
  Values::currentLevel = 17;
  Values::allLevels = 31;
  Values::soundOn = false;
  Values::hapticOn = false;
  Values::firstStart = false;
  Values::gems = 560;
}

// The file name brings its own slash and is appended as plain text. Joined with the filesystem
// library's / operator, a name starting with a slash would replace the folder instead.
TEST_F(Save, PathIsTheDataFolderFollowedByTheFileName) {
  EXPECT_EQ(SA::Hide::SavePath(), SavePath());
  EXPECT_EQ(Config::Settings::saveDataFileName, "/data.dat");
}

TEST_F(Save, FirstRunLoadsNothingSilentlyAndTheBootSaveWritesTheDefaults) {
  SA::Hide::Load();
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(Values::currentLevel, 0);
  EXPECT_TRUE(Values::firstStart);

  SA::Hide::Save();
  Bytes file = ReadBytes(SavePath());
  ASSERT_EQ(file.size(), 235u);
  // In file order: the policy flag, four bytes of current level, the two option flags, four bytes
  // of level count, the first-start flag, four bytes of gems. 1 + 4 + 1 + 1 + 4 + 1 + 4 = 16.
  EXPECT_EQ(Bytes(file.begin() + 218, file.begin() + 234), (Bytes{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(log().empty());
}

TEST_F(Save, ProgressSurvivesASaveAndALoad) {
  SetProgress();
  SA::Hide::Save();
  defaultValues.Restore();
  SA::Hide::Load();
  EXPECT_TRUE(Values::privacyPolicyAccepted);
  EXPECT_EQ(Values::currentLevel, 17);
  EXPECT_EQ(Values::allLevels, 31);
  EXPECT_FALSE(Values::soundOn);
  EXPECT_FALSE(Values::hapticOn);
  EXPECT_FALSE(Values::firstStart);
  EXPECT_EQ(Values::gems, 560);
  EXPECT_TRUE(log().empty());
}

TEST_F(Save, SavingTwiceWithUnchangedValuesGivesIdenticalFilesAndOnlyValueBytesChange) {
  SetProgress();
  SA::Hide::Save();
  Bytes first = ReadBytes(SavePath());
  SA::Hide::Save();
  EXPECT_EQ(ReadBytes(SavePath()), first);

  // 560 becomes 561, so the difference must lie in the value bytes; what comes before 218 and the
  // closing byte at 234 have to stay.
  Values::gems += 1;
  SA::Hide::Save();
  Bytes changed = ReadBytes(SavePath());
  ASSERT_EQ(changed.size(), first.size());
  EXPECT_TRUE(std::equal(first.begin(), first.begin() + 218, changed.begin()));
  EXPECT_NE(Bytes(first.begin() + 218, first.begin() + 234), Bytes(changed.begin() + 218, changed.begin() + 234));
  EXPECT_EQ(changed.back(), first.back());
}

TEST_F(Save, LoadLeavesTheVolumeAloneAndTheNextSaveAppliesTheSoundOption) {
  Values::soundOn = false;
  SA::Hide::Save();
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f);
  // The save has just silenced the listener. It is turned up by hand so that a load touching the
  // volume would be noticed.
  eng::AudioListener::SetVolume(1.0f);
  defaultValues.Restore();

  SA::Hide::Load();
  EXPECT_FALSE(Values::soundOn);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
  SA::Hide::Save();
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f);
  Values::soundOn = true;
  SA::Hide::Save();
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.0f);
}

TEST_F(Save, AKilledSaveNeverLeavesATornFile) {
  // A temporary file left by a process killed mid-save is ignored and replaced.
  SetProgress();
  SA::Hide::Save();
  WriteBytes(SavePath() + ".tmp", Bytes{0, 1, 2});
  defaultValues.Restore();
  SA::Hide::Load();
  EXPECT_EQ(Values::gems, 560);
  SA::Hide::Save();
  EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
  EXPECT_EQ(ReadBytes(SavePath()).size(), 235u);
}

TEST_F(Save, AFailedSaveWarnsAndKeepsTheOldFile) {
  SetProgress();
  SA::Hide::Save();
  Bytes before = ReadBytes(SavePath());
  {
    FileSizeLimit limit(100);  // the new file cannot be written whole
    // A changed value makes the attempted file differ from the old one, so an overwrite could not
    // pass unseen.
    Values::gems = 1;
    SA::Hide::Save();
  }
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "progress not saved"), 1);
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(SavePath()).parent_path()), {}), 2)
      << "only the save file and its lock stay";
}

TEST_F(Save, UnreadableFilesKeepTheDefaultsWarnOnceAndAreMovedAside) {
  // Level 5, first start false and 70 gems differ from the defaults checked below, so a partly
  // applied file would be caught.
  Bytes good = SaveFormat::Serialize({true, 5, true, true, 9, false, 70});
  ASSERT_EQ(good.size(), 235u);
  Bytes otherClass = good;
  // The class name begins at 99 and its first 15 characters end with the dot, so this hits the D.
  // The length stays 235, which leaves the content as the ground for refusal.
  otherClass.at(99 + 15) = 'X';  // StandardAssets.Data -> StandardAssets.Xata
  Bytes int64Gems = good;
  int64Gems.at(213) = 9;
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + 100)},
      {"another class", otherClass},
      {"other member types", int64Gems},
      {"garbage", Bytes(300, 0xA5)},
      {"empty", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty folder for each case: a .bad file from the case before would push this one to a
    // numbered name.
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    ClearLog();
    defaultValues.Restore();
    WriteBytes(SavePath(), c.bytes);

    SA::Hide::Load();
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(CountLog(eng::LogLevel::Warning, "cannot be read"), 1);
    EXPECT_EQ(Values::currentLevel, 0);
    EXPECT_EQ(Values::gems, 0);
    EXPECT_TRUE(Values::firstStart);
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), c.bytes);

    // The boot's save then starts a fresh file without touching the moved one.
    SA::Hide::Save();
    EXPECT_EQ(ReadBytes(SavePath()).size(), 235u);
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), c.bytes);
  }
}

TEST_F(Save, EveryTruncationOfAGoodFileKeepsTheDefaults) {
  Bytes good = SaveFormat::Serialize({true, 5, false, false, 9, false, 70});
  // n stops at 234, one byte short of the whole file. The log is not cleared between rounds, so
  // the warnings add up to 235, one a round.
  for (std::size_t n = 0; n < good.size(); ++n) {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    WriteBytes(SavePath(), Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    SA::Hide::Load();
    ASSERT_EQ(Values::gems, 0) << n;
    ASSERT_FALSE(Values::privacyPolicyAccepted) << n;
    ASSERT_TRUE(Values::soundOn) << n;
    ASSERT_TRUE(fs::exists(SavePath() + ".bad")) << n;
  }
  EXPECT_EQ(CountLog(eng::LogLevel::Warning), static_cast<int>(good.size()));
}

TEST_F(Save, AFolderInPlaceOfTheFileIsMovedAsideToo) {
  fs::create_directory(SavePath());
  SA::Hide::Load();
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "not a regular file"), 1);
  EXPECT_TRUE(fs::is_directory(SavePath() + ".bad"));
  SA::Hide::Save();
  EXPECT_EQ(ReadBytes(SavePath()).size(), 235u);
}

TEST_F(Save, MovedAsideFilesAreNumberedSoNoneIsLost) {
  // Two bytes are too few for a save, so each round's file is moved aside; the second byte records
  // the round and shows which file got which name.
  for (std::uint8_t n = 0; n < 3; ++n) {
    WriteBytes(SavePath(), Bytes{'x', n});
    SA::Hide::Load();
  }
  EXPECT_EQ(ReadBytes(SavePath() + ".bad"), (Bytes{'x', 0}));
  EXPECT_EQ(ReadBytes(SavePath() + ".bad.1"), (Bytes{'x', 1}));
  EXPECT_EQ(ReadBytes(SavePath() + ".bad.2"), (Bytes{'x', 2}));
  EXPECT_EQ(CountLog(eng::LogLevel::Warning), 3);
}

TEST_F(Save, FirstStartIsClearedOnceEvenWithEventsSwitchedOff) {
  SA::Hide::CheckFirstStart();
  EXPECT_FALSE(Values::firstStart);
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "FIRST"), 1);
  SA::Hide::CheckFirstStart();
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "FIRST"), 1);

  // Replays the first start with events off: the flag must still be cleared, with an error logged
  // in place of a second FIRST line.
  Values::firstStart = true;
  Config::Settings::logEvents = false;
  SA::Hide::CheckFirstStart();
  Config::Settings::logEvents = true;
  EXPECT_FALSE(Values::firstStart);
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "Events sind ausgeschaltet"), 1);
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "FIRST"), 1);
}

TEST_F(Save, GetGemsAndGetLevelReadTheValues) {
  Values::gems = 42;
  Values::currentLevel = 3;
  EXPECT_EQ(SA::Hide::GetGems(), 42);
  // The level comes back as stored, counted from zero, with no one added for display.
  EXPECT_EQ(SA::GetLevel(), 3);
}

}  // namespace
}  // namespace test
