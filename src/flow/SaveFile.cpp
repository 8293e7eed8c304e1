// File access of the save file on POSIX systems.
#include "flow/SaveFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Files.h"

namespace {

std::string Errno() { return std::strerror(errno); }

// Whether fd is still the file at path (the folder may have been removed and made again).
bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

eng::FileRead SaveFile::Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                             std::string& error) {
  std::string bytes;
  const eng::FileRead result = eng::ReadRegularFile(path, maxBytes, bytes, error);
  if (result == eng::FileRead::Ok) out.assign(bytes.begin(), bytes.end());
  if (result == eng::FileRead::Missing) error = "it is not there";
  else if (result != eng::FileRead::Ok) error = "it " + error;
  return result;
}

bool SaveFile::WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return eng::ReplaceFile(path, text, true, error);
}

int SaveFile::RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const std::string oldName = file.filename().string() + ".tmp";  // what earlier versions wrote
  const std::string prefix = file.filename().string() + std::string(eng::kTemporaryInfix);
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name != oldName && !name.starts_with(prefix)) continue;
    // unlink takes away the name itself, so a link planted here is removed, never followed.
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

SaveFile::Lock SaveFile::TakeLock(const std::string& path, std::string& error) {
  static struct Held {
    std::string path;
    int fd = -1;
  } held;
  const std::string lockPath = path + ".lock";
  if (held.fd >= 0 && held.path == lockPath && SameFile(held.fd, lockPath)) return Lock::Held;
  if (held.fd >= 0) {
    ::close(held.fd);  // closing lets the folder we used before go
    held.fd = -1;
  }
  std::string openError;
  int fd = eng::OpenOwnFile(lockPath, eng::WriteMode::Keep, openError, 0600);
  if (fd < 0) {
    error = lockPath + " " + openError;
    return Lock::Unavailable;
  }
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      error = "another game is using " + lockPath;
      return Lock::Taken;
    }
    error = "cannot lock " + lockPath + ": " + std::strerror(e);
    return e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS ? Lock::Unsupported : Lock::Unavailable;
  }
  held = {lockPath, fd};
  return Lock::Held;
}

std::string SaveFile::MoveAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  // Enough numbered names for any real history of broken files.
  for (int n = 0; n < 1000; ++n) {
    std::string target = path + ".bad";
    if (n > 0) target.append(".").append(std::to_string(n));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    if (std::rename(path.c_str(), target.c_str()) != 0) {
      error = Errno();
      return {};
    }
    return target;
  }
  error = "every name up to " + path + ".bad.999 is taken";
  return {};
}
