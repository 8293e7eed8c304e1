// POSIX side of the careful file reader.
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace eng {

// Opens the path, checks the opened file's kind and size, then reads it under a hard limit that
// doesn't rely on the reported size. The caller gets contents in out only with Ok, and a reason in
// error only with Failed; Missing leaves error untouched.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before the kind check.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return FileRead::Failed;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  // Asking the descriptor, not the path, ensures the file checked is the one read.
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return FileRead::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a folder, not a regular file" : "is not a regular file";
    return FileRead::Failed;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    error = "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return FileRead::Failed;
  }

  // Read until the end or one byte past the limit, which tells a file that grew, or lied
  // about its size (files under /proc say 0), from one that fits.
  const std::size_t limit = maxBytes + 1;
  // The spare byte lets a file of the reported size reach its end without growing the buffer. With
  // a limit of 100 and a reported size of 0, the buffer goes from 1 byte to 101.
  out.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, limit));
  std::size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (out.size() == limit) break;
      out.resize(std::min(limit, out.size() * 2 + 4096));
    }
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      out.clear();
      return FileRead::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > maxBytes) {
    error = "holds more than the " + std::to_string(maxBytes) + " bytes allowed";
    out.clear();
    return FileRead::Failed;
  }
  out.resize(done);
  return FileRead::Ok;
}

}  // namespace eng
