// The save file's byte format: one Data record as a .NET binary serialization ([MS-NRBF]) stream.
//
// Players' files were written by the .NET binary formatter, so the layout is that formatter's:
// a stream header, the library record of the game assembly, one class record with member
// names and types followed by the member values, and the end record. Writing is a fixed
// 235-byte layout where only the 16 value bytes change. Reading walks whatever records the
// file holds and checks each one, so a file that is cut short, holds another class or other
// member types, or is not such a stream at all is refused with a reason instead of misread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "flow/Data.h"

struct SaveFormat {
  SaveFormat() = delete;

  static constexpr std::size_t fileSize = 235;
  // The most a reader takes in: a save is 235 bytes (a little more from a build with a longer
  // assembly name); a larger file is certainly something else and is refused unread.
  static constexpr std::size_t maxFileBytes = 4096;
  // The class and assembly the formatter names in the file.
  static constexpr const char* className = "StandardAssets.Data";
  static constexpr const char* libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  static std::vector<std::uint8_t> Serialize(const StandardAssets::Data& data);

  // Fills out and returns true when the bytes are a readable save; otherwise leaves out alone,
  // puts the reason in error and returns false.
  static bool Deserialize(std::span<const std::uint8_t> bytes, StandardAssets::Data& out, std::string& error);
};
