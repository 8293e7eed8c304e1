// Whole-file reads and crash-safe writes for the save file, its lock, and moving an unreadable one aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Files.h"

struct SaveFile {
  SaveFile() = delete;

  // Reads a regular file of at most maxBytes (eng::ReadRegularFile): Ok, Missing, Failed (the
  // file is damaged or something else) or Unavailable (this process cannot read it now), with
  // the reason in error.
  static eng::FileRead Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                            std::string& error);

  // Writes a temporary file next to path, flushes it to disk and renames it over path, so a
  // crash at any moment leaves either the old file or the new one (eng::ReplaceFile). The
  // temporary file has a new name each time and is created exclusively, so two writers never
  // share one and a link under that name is never followed. False with the reason.
  static bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

  // Removes temporary files that a write killed half-way left beside path; returns how many.
  // Only the holder of the lock below may call it, or it could take another game's file.
  static int RemoveStaleTemporaries(const std::string& path);

  // One game at a time writes the save file of a folder: an advisory lock on path + ".lock",
  // held until the process ends or asks for another path. Held: this game has it (taken now
  // or before). Taken: another game holds it. Unavailable: the lock cannot be had now (the
  // folder is read-only, the lock file is not a plain file, the process is out of file
  // descriptors...). Unsupported: the file system has no locks at all. error says why.
  enum class Lock { Held, Taken, Unavailable, Unsupported };
  static Lock TakeLock(const std::string& path, std::string& error);

  // Renames path to path + ".bad" (or ".bad.1", ".bad.2"... when taken) and returns the new
  // name; empty with the reason in error when it could not be moved.
  static std::string MoveAside(const std::string& path, std::string& error);
};
