// The desktop's data folder: $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel, on disk.
#include "platform/app/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace eng {

std::string DefaultDataFolder() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
  else base = fs::temp_directory_path();
  return (base / "quorvel").string();
}

// Files on disk outlive the process as soon as they are written (the save file's writer
// flushes its own).
void SyncDataFolder() {}

}  // namespace eng
