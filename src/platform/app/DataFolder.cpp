// Where the save file and screenshots live when no --data-dir is given.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// An environment variable that holds an absolute path, or empty.
std::string AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFromUserDatabase() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir[0] == '/' ? std::string(found->pw_dir) : std::string();
}

}  // namespace

// The temporary folder is shared by every user, so a fixed name there could be made first by
// someone else (and hold a link to one of our files). The folder is ours only if we made it
// or it is a real folder that we own and no one else may enter.
std::string PrivateFolderIn(const std::string& parent) {
  const fs::path folder = fs::path(parent) / (dataFolderName + "-" + std::to_string(::getuid()));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    Log::Warning("cannot make " + folder.string() + ": " + std::strerror(errno));
    return {};
  }
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 077) != 0) {
    Log::Warning(folder.string() + " is not a private folder of this user's: it is not used for the save file");
    return {};
  }
  return folder.string();
}

std::string DefaultDataFolder() {
  if (std::string xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return (fs::path(xdg) / dataFolderName).string();
  std::string home = AbsoluteFromEnv("HOME");
  if (home.empty()) home = HomeFromUserDatabase();
  if (!home.empty()) return (fs::path(home) / ".local" / "share" / dataFolderName).string();
  return PrivateFolderIn(fs::temp_directory_path().string());
}

// Files on disk outlive the process once written (the save file's writer flushes its own).
void SyncDataFolder() {}

}  // namespace eng
