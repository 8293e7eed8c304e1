// Whole-file reads and crash-safe writes for the save file, and moving an unreadable one aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SaveFile {
  SaveFile() = delete;

  // Reads a regular file of at most maxBytes. False with the reason when it cannot.
  static bool Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error);

  // Writes a temporary file next to path, flushes it to disk and renames it over path, so a
  // crash at any moment leaves either the old file or the new one. False with the reason.
  static bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

  // Renames path to path + ".bad" (or ".bad.1", ".bad.2"... when taken) and returns the new
  // name; empty with the reason in error when it could not be moved.
  static std::string MoveAside(const std::string& path, std::string& error);
};
