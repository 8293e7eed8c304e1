// File access of the save file on POSIX systems.
#include "flow/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Files.h"

namespace {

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
  const std::string temp = path + ".tmp";
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    error = "cannot create " + temp + ": " + Errno();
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
