// POSIX side of the careful file reader and of the writer of the game's own files.
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

namespace eng {
namespace {

std::string Errno(int error) { return std::strerror(error); }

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
  int release() { return std::exchange(fd_, -1); }
  // Closes now and reports whether the last buffered data made it.
  bool Close() { return ::close(release()) == 0; }

 private:
  int fd_;
};

int OpenRetrying(const char* path, int flags, unsigned perms) {
  int fd;
  do fd = ::open(path, flags, static_cast<mode_t>(perms));
  while (fd < 0 && errno == EINTR);
  return fd;
}

// What is in the place of a file that is not a regular one, for the message.
std::string NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a regular file";
  if (S_ISLNK(mode)) return "is not a regular file (a symbolic link)";
  if (S_ISFIFO(mode)) return "is not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "is not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is not a regular file (a device)";
  return "is not a regular file";
}

// Why an open failed: what is in the file's place when that is the reason, else the error. A
// link followed on purpose that fails with ELOOP is a loop of links, not a refused link.
std::string OpenFailure(const std::string& path, int error, Links links) {
  struct stat st {};
  const bool kindIsTheReason = !IsPassingTrouble(error) && !(error == ELOOP && links == Links::Follow);
  if (kindIsTheReason && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
  return "cannot be opened: " + Errno(error);
}

// Opens path for reading without blocking and checks that it is a regular file; the
// descriptor, or -1 with the result and the reason.
int OpenForReading(const std::string& path, Links links, FileRead& result, std::string& error,
                   struct stat& st) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  Fd fd(OpenRetrying(path.c_str(), flags, 0));
  if (fd.get() < 0) {
    const int e = errno;
    result = e == ENOENT || e == ENOTDIR ? FileRead::Missing
             : IsPassingTrouble(e)       ? FileRead::Unavailable
                                         : FileRead::Failed;
    if (result != FileRead::Missing) error = OpenFailure(path, e, links);
    return -1;
  }
  if (::fstat(fd.get(), &st) != 0) {
    result = IsPassingTrouble(errno) ? FileRead::Unavailable : FileRead::Failed;
    error = "cannot be read: " + Errno(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    result = FileRead::Failed;
    error = NotRegular(st.st_mode);
    return -1;
  }
  return fd.release();
}

// Reads from fd until its end or until limit bytes are in out; the result and the reason.
FileRead ReadUpTo(int fd, std::size_t limit, std::size_t sizeHint, std::string& out, std::string& error) {
  try {
    out.resize(std::min(sizeHint + 1, limit));
    std::size_t done = 0;
    for (;;) {
      if (done == out.size()) {
        if (out.size() == limit) break;
        out.resize(std::min(limit, out.size() * 2 + 4096));
      }
      const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "cannot be read: " + Errno(errno);
        out.clear();
        return IsPassingTrouble(errno) ? FileRead::Unavailable : FileRead::Failed;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return FileRead::Ok;
  } catch (const std::bad_alloc&) {
    out.clear();
    out.shrink_to_fit();
    error = "cannot be read: there is not enough memory";
    return FileRead::Unavailable;
  }
}

// Makes a rename durable; a failure here only risks the new name after a power cut.
void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  Fd dir(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

bool IsPassingTrouble(int error) {
  switch (error) {
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case ENOBUFS:
    case EINTR:
    case EAGAIN:
    case EIO: return true;
    default: return false;
  }
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error,
                         Links links) {
  out.clear();
  FileRead result = FileRead::Ok;
  struct stat st {};
  Fd fd(OpenForReading(path, links, result, error, st));
  if (fd.get() < 0) return result;
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    error = "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return FileRead::Failed;
  }
  // Read until the end or one byte past the limit, which tells a file that grew, or lied
  // about its size (files under /proc say 0), from one that fits.
  result = ReadUpTo(fd.get(), maxBytes + 1, static_cast<std::size_t>(st.st_size), out, error);
  if (result == FileRead::Ok && out.size() > maxBytes) {
    error = "holds more than the " + std::to_string(maxBytes) + " bytes allowed";
    out.clear();
    return FileRead::Failed;
  }
  return result;
}

FileRead ReadRegularFileTail(const std::string& path, std::size_t maxBytes, std::string& out,
                             std::uint64_t& skipped, std::string& error, Links links) {
  out.clear();
  skipped = 0;
  FileRead result = FileRead::Ok;
  struct stat st {};
  Fd fd(OpenForReading(path, links, result, error, st));
  if (fd.get() < 0) return result;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > maxBytes) {
    skipped = size - maxBytes;
    if (::lseek(fd.get(), static_cast<off_t>(skipped), SEEK_SET) < 0) {
      error = "cannot be read: " + Errno(errno);
      return IsPassingTrouble(errno) ? FileRead::Unavailable : FileRead::Failed;
    }
  }
  return ReadUpTo(fd.get(), maxBytes, static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)), out, error);
}

// ---- writing ----------------------------------------------------------------------------------

int OpenOwnFile(const std::string& path, WriteMode mode, std::string& error, unsigned perms) {
  int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  flags |= mode == WriteMode::Keep ? O_RDWR : O_WRONLY;
  if (mode == WriteMode::Append) flags |= O_APPEND;
  Fd fd(OpenRetrying(path.c_str(), flags, perms));
  if (fd.get() < 0) {
    error = OpenFailure(path, errno, Links::Refuse);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = "cannot be checked: " + Errno(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = NotRegular(st.st_mode);
    return -1;
  }
  // A second name would let a write here change a file somewhere else.
  if (st.st_nlink > 1) {
    error = "has another name (a hard link), so it is not the game's own";
    return -1;
  }
  // Writes to a regular file never block; the flag was only there for the open.
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status >= 0) ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
  // Emptied only now, once it is known to be the game's own.
  if (mode == WriteMode::Replace && ::ftruncate(fd.get(), 0) != 0) {
    error = "cannot be emptied: " + Errno(errno);
    return -1;
  }
  return fd.release();
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteOwnFile(const std::string& path, std::string_view bytes, std::string& error) {
  Fd fd(OpenOwnFile(path, WriteMode::Replace, error));
  if (fd.get() < 0) return false;
  const bool written = WriteAll(fd.get(), bytes);
  const int writeError = errno;
  if (!fd.Close() || !written) {
    error = "cannot be written: " + Errno(written ? errno : writeError);
    return false;
  }
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, bool durable, std::string& error) {
  // A fresh name each time, created exclusively: nothing already there (a link planted under
  // an old fixed name, another writer's half-written file) is ever opened or followed.
  std::string temp = path + std::string(kTemporaryInfix) + "XXXXXX";
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    error = "cannot create a temporary file beside " + path + ": " + Errno(errno);
    return false;
  }
  bool written = WriteAll(fd.get(), bytes) && (!durable || ::fsync(fd.get()) == 0);
  if (!written) error = "cannot write " + temp + ": " + Errno(errno);
  if (!fd.Close() && written) {
    written = false;
    error = "cannot write " + temp + ": " + Errno(errno);
  }
  if (written && std::rename(temp.c_str(), path.c_str()) != 0) {
    written = false;
    error = "cannot replace " + path + ": " + Errno(errno);
  }
  if (!written) {
    ::unlink(temp.c_str());
    return false;
  }
  if (durable) SyncFolderOf(path);
  return true;
}

}  // namespace eng
