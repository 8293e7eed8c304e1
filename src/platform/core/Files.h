// Reading files the player or a designer may have put anything in, without ever hanging.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

enum class FileRead {
  Ok,       // the whole file is in out
  Missing,  // nothing by that name (or a folder on the way is missing)
  Failed,   // something is there but cannot be read as a file: error says why
};

// Reads a regular file of at most maxBytes. The file is opened without blocking and checked
// once open, so a FIFO, a device, a socket or a folder in its place is refused instead of
// hanging or flooding memory, and the read itself stops past maxBytes whatever the file
// claims its size is (files under /proc say 0).
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace eng
