// Where the save goes without --data-dir: the XDG rules, and never a folder someone else made.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/App.h"

namespace fs = std::filesystem;

namespace {

// Sets (or unsets) an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (previous_) ::setenv(name_, previous_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

std::string UserDatabaseHome() {
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(DataFolder, FollowsTheXdgRulesAndIgnoresRelativePaths) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const std::string fromDatabase = UserDatabaseHome() + "/.local/share/quorvel";
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/quorvel"},
      {"relative/xdg", "/home/p", "/home/p/.local/share/quorvel"},
      {"", "/home/p", "/home/p/.local/share/quorvel"},
      {std::nullopt, "/home/p", "/home/p/.local/share/quorvel"},
      {std::nullopt, std::nullopt, fromDatabase},
      {std::nullopt, "relative/home", fromDatabase},
  };
  for (const Case& c : cases) {
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(eng::DefaultDataFolder(), c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

// Another game on the same machine keeps its own save file.
TEST(DataFolder, EachGameHasAFolderOfItsOwnName) {
  const std::string saved = eng::dataFolderName;
  eng::dataFolderName = "hopper";
  {
    EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(eng::DefaultDataFolder(), "/data/xdg/hopper");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EnvVar home("HOME", "/home/p");
    EXPECT_EQ(eng::DefaultDataFolder(), "/home/p/.local/share/hopper");
  }
  eng::dataFolderName = saved;
}

TEST(DataFolder, AFolderInTheSharedTemporaryFolderIsUsedOnlyIfItIsPrivatelyOurs) {
  std::string parentText = (fs::temp_directory_path() / "quorvel-shared-XXXXXX").string();
  ASSERT_NE(::mkdtemp(parentText.data()), nullptr);
  const fs::path parent = parentText;
  const fs::path mine = parent / ("quorvel-" + std::to_string(::getuid()));

  ASSERT_EQ(eng::PrivateFolderIn(parent.string()), mine.string());  // made fresh, private
  struct stat st {};
  ASSERT_EQ(::lstat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(eng::PrivateFolderIn(parent.string()), mine.string());  // and found again

  ::chmod(mine.c_str(), 0777);  // open to everyone: anyone could have put things in it
  EXPECT_EQ(eng::PrivateFolderIn(parent.string()), "");

  fs::remove_all(mine);  // made first by someone else, as a link to where they like
  fs::create_directory(parent / "elsewhere");
  ::chmod((parent / "elsewhere").c_str(), 0700);
  fs::create_directory_symlink(parent / "elsewhere", mine);
  EXPECT_EQ(eng::PrivateFolderIn(parent.string()), "");

  if (::getuid() == 0) {  // someone else's own folder
    fs::remove(mine);
    fs::create_directory(mine);
    ::chmod(mine.c_str(), 0700);
    ASSERT_EQ(::chown(mine.c_str(), 65534, 65534), 0);
    EXPECT_EQ(eng::PrivateFolderIn(parent.string()), "");
  }
  fs::remove_all(parent);
}

}  // namespace
