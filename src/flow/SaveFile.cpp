// File access of the save file on POSIX systems.
#include "flow/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Files.h"

namespace {

// Temporary files are "data.dat.tmp." and six random characters.
constexpr const char* kTempInfix = ".tmp.";

std::string Errno() { return std::strerror(errno); }

// Closes the descriptor when the scope ends, whatever path it ends by.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the last buffered data made it.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here only risks the new name after a power cut.
void SyncFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

// Whether fd is still the file at path (the folder may have been removed and made again).
bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool SaveFile::Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                    std::string& error) {
  std::string bytes;
  switch (eng::ReadRegularFile(path, maxBytes, bytes, error)) {
    case eng::FileRead::Ok: out.assign(bytes.begin(), bytes.end()); return true;
    case eng::FileRead::Missing: error = "it is not there"; return false;
    case eng::FileRead::Failed: error = "it " + error; return false;
  }
  return false;
}

bool SaveFile::WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  // A fresh name each time, created exclusively: nothing already there (a link planted under
  // an old fixed name, another game's half-written file) is ever opened or followed.
  std::string temp = path + kTempInfix + "XXXXXX";
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    error = "cannot create a temporary file beside " + path + ": " + Errno();
    return false;
  }
  bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  if (!written) error = "cannot write " + temp + ": " + Errno();
  if (!fd.Close() && written) {
    written = false;
    error = "cannot write " + temp + ": " + Errno();
  }
  if (written && std::rename(temp.c_str(), path.c_str()) != 0) {
    written = false;
    error = "cannot replace " + path + ": " + Errno();
  }
  if (!written) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

int SaveFile::RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const std::string oldName = file.filename().string() + ".tmp";  // what earlier versions wrote
  const std::string prefix = file.filename().string() + kTempInfix;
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
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open " + lockPath + ": " + Errno();
    return Lock::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? "another game is using " + lockPath : "cannot lock " + lockPath + ": " + Errno();
    Lock result = errno == EWOULDBLOCK ? Lock::Taken : Lock::Unavailable;
    ::close(fd);
    return result;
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
