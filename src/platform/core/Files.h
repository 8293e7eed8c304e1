// Reading files the player or a designer may have put anything in, and writing the game's own
// files, without ever hanging, flooding memory or writing through something planted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

enum class FileRead {
  Ok,       // the whole file (or the tail asked for) is in out
  Missing,  // nothing by that name (or a folder on the way is missing)
  Failed,   // something is there but cannot be read as a file: error says why
  // The file may be perfectly good, but this process cannot read it now: it is out of file
  // descriptors or memory, or the disk failed the read. Nothing may be concluded about the
  // file, so it must be neither set aside nor written over.
  Unavailable,
};

// True for an errno that is the process's own trouble or the moment's (too many open files,
// no memory, interrupted, an I/O error), not something about the file.
bool IsPassingTrouble(int error);

// Whether a link in the last place of the path is followed (a level file may be a link to
// one elsewhere) or refused (the game's own files in its data folder are never links).
enum class Links { Follow, Refuse };

// Reads a regular file of at most maxBytes. The file is opened without blocking and checked
// once open, so a FIFO, a device, a socket or a folder in its place is refused instead of
// hanging or flooding memory, and the read itself stops past maxBytes whatever the file
// claims its size is (files under /proc say 0).
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error,
                         Links links = Links::Follow);

// The same checks, but a longer file is not refused: only its last maxBytes are read into
// out, and skipped says how many bytes came before them.
FileRead ReadRegularFileTail(const std::string& path, std::size_t maxBytes, std::string& out,
                             std::uint64_t& skipped, std::string& error, Links links = Links::Follow);

// ---- writing ----------------------------------------------------------------------------------

enum class WriteMode {
  Replace,  // whatever was in the file goes (only once the file has passed the checks)
  Append,   // every write goes to the end
  Keep,     // opened for reading and writing as it is (a lock file)
};

// Opens a file of the game's own for writing, creating it with perms when it is missing. It
// must be a regular file with no other name: a symbolic link (to anything), a FIFO, a device,
// a socket, a folder or a file with a second hard link is refused with the reason in error,
// so nothing outside the file is ever written through it. It is opened without blocking, so
// a FIFO in its place never hangs the game. Returns the descriptor, or -1.
int OpenOwnFile(const std::string& path, WriteMode mode, std::string& error, unsigned perms = 0644);

// Writes all of data to the descriptor, through interruptions and short writes.
bool WriteAll(int fd, std::string_view data);

// Writes bytes as the whole of the game's own file at path, in place (OpenOwnFile, Replace).
// False with the reason.
bool WriteOwnFile(const std::string& path, std::string_view bytes, std::string& error);

// Temporary files of ReplaceFile are path + kTemporaryInfix + six random characters.
inline constexpr std::string_view kTemporaryInfix = ".tmp.";

// Replaces path whole: writes a temporary file beside it, flushes it to disk when durable,
// and renames it over path, so a reader (or a crash at any moment) finds the old file or the
// new one, never a torn one. The temporary file has a new name each time and is created
// exclusively, so two writers never share one and nothing planted under a name is followed;
// the rename replaces a link at path itself, never its target. False with the reason.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool durable, std::string& error);

}  // namespace eng
