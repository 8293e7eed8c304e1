// Writing and reading the save record as a .NET binary serialization stream.
#include "flow/SaveFormat.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Record types of the stream format that this file can contain.
enum RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithMembersAndTypes = 5,
  MessageEnd = 11,
  BinaryLibrary = 12,
};

// How a member's type is described: every member of Data is a primitive carried inline.
constexpr std::uint8_t Primitive = 0;

// These values are bytes in the file and must not be renumbered. The type also sets the width of a
// member's value: one byte for Boolean, four for Int32.
enum PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };

// Serialize writes these two ids, but the reader does not insist on them: it takes any root id
// that the header and the class record share, and any library id declared before the class.
constexpr std::int32_t rootId = 1;
constexpr std::int32_t libraryId = 2;

// The members of Data in declaration order, which is the order the formatter writes them.
struct Member {
  std::string_view name;
  PrimitiveType type;
};
// A position in this table is the index that SetMember and GetMember switch on, so a member added
// or moved here has to change in both of them, and fileSize has to follow. Four bools and three
// integers make the 16 value bytes.
constexpr std::array<Member, 7> members{{
    {"privacyPolicyAccepted", Boolean},
    {"currentLevel", Int32},
    {"soundOn", Boolean},
    {"hapticOn", Boolean},
    {"allLevels", Int32},
    {"firstStart", Boolean},
    {"gems", Int32},
}};

// The index is a place in the members table, not a slot in the file; ReadDataRecord translates
// through order first. The default case stands for index 6.
void SetMember(StandardAssets::Data& d, std::size_t index, std::int32_t v) {
  switch (index) {
    case 0: d.privacyPolicyAccepted = v != 0; break;
    case 1: d.currentLevel = v; break;
    case 2: d.soundOn = v != 0; break;
    case 3: d.hapticOn = v != 0; break;
    case 4: d.allLevels = v; break;
    case 5: d.firstStart = v != 0; break;
    default: d.gems = v; break;
  }
}

// A bool widens to 0 or 1, so Serialize can handle both kinds of member through one integer.
std::int32_t GetMember(const StandardAssets::Data& d, std::size_t index) {
  switch (index) {
    case 0: return d.privacyPolicyAccepted;
    case 1: return d.currentLevel;
    case 2: return d.soundOn;
    case 3: return d.hapticOn;
    case 4: return d.allLevels;
    case 5: return d.firstStart;
    default: return d.gems;
  }
}

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Int32(std::int32_t v) {
    // Shifting the unsigned copy gives the low byte first whatever the machine's own byte order:
    // 235 becomes EB 00 00 00, and -1 becomes four FF bytes.
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // Byte count as a 7-bit variable-length integer, then the UTF-8 bytes.
  void String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Each byte carries seven bits, lowest first, and its top bit says that more follow. A length
    // of 300 is written as AC 02; the 70 characters of libraryName need only the single byte 46.
    while (n >= 0x80) {
      Byte(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    Byte(static_cast<std::uint8_t>(n));
    for (char c : s) Byte(static_cast<std::uint8_t>(c));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Bounds-checked reading; the first failure sticks and every later read yields zero.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  std::size_t position() const { return pos_; }

  void Fail(std::string why) {
    // Only the first reason is kept, since later ones would just follow from it. The position is
    // where reading has got to, so a value that was read and then refused lies before it.
    if (ok()) error_ = std::move(why) + " (at byte " + std::to_string(pos_) + ")";
  }

  std::uint8_t Byte(const char* what) {
    if (!ok()) return 0;
    if (remaining() < 1) {
      Fail(std::string("file ends inside ") + what);
      return 0;
    }
    return bytes_[pos_++];
  }

  std::int32_t Int32(const char* what) {
    if (!ok()) return 0;
    // The whole width is checked before anything is taken, so a failed read leaves pos_ where the
    // value began.
    if (remaining() < 4) {
      Fail(std::string("file ends inside ") + what);
      return 0;
    }
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }

  std::string_view String(const char* what) {
    std::uint32_t length = 0;
    // Shifts 0 to 28 allow five length bytes; a sixth is refused before it is read. AC 02 gives 44
    // + (2 << 7) = 300. If the input runs out, Byte yields 0, which has no continuation bit and
    // ends the loop.
    for (int shift = 0; ok(); shift += 7) {
      if (shift > 28) {
        Fail(std::string("bad length of ") + what);
        break;
      }
      std::uint8_t b = Byte(what);
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (!ok()) return {};
    // The length comes from the file and may be huge. Comparing it with what remains avoids a sum
    // with pos_ that could wrap round.
    if (length > remaining()) {
      Fail(std::string("file ends inside ") + what);
      return {};
    }
    // The view points into the caller's bytes and is not a copy, so it must not outlive them.
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

// A name read from the file, fit for a log line: short, and control bytes shown as codes.
std::string Printable(std::string_view s) {
  // The limit counts input bytes, and an escaped one takes four characters, as a line feed becomes
  // \x0a. Bytes from 0x7F up are escaped too, so a UTF-8 letter outside ASCII shows as several
  // codes.
  constexpr std::size_t limit = 48;
  std::string out;
  for (char c : s.substr(0, limit)) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      out.append("\\x").push_back(hex[u >> 4]);
      out.push_back(hex[u & 15]);
    }
  }
  if (s.size() > limit) out += "...";
  return "\"" + out + "\"";
}

// The class record: the seven members (any order, each once) with their types, then values.
bool ReadDataRecord(Reader& r, std::int32_t expectedId, const std::vector<std::int32_t>& libraries,
                    StandardAssets::Data& out) {
  // Deserialize has already consumed the record's type byte. Every return of false below leaves
  // the reader failed, which is what stops the caller's loop.
  std::int32_t objectId = r.Int32("the class record");
  std::string_view name = r.String("the class name");
  std::int32_t count = r.Int32("the class record");
  if (!r.ok()) return false;
  if (name != SaveFormat::className) {
    r.Fail("holds a " + Printable(name) + ", not a " + SaveFormat::className);
    return false;
  }
  if (objectId != expectedId) {
    r.Fail("the class record is not the stream's root object");
    return false;
  }
  // With exactly seven names, none unknown and none repeated, every member must be present, so no
  // separate check for a missing one is needed.
  if (count != static_cast<std::int32_t>(members.size())) {
    r.Fail("the class has " + std::to_string(count) + " members, not " + std::to_string(members.size()));
    return false;
  }

  // order[i] is the Data member stored in slot i of this file.
  std::array<std::size_t, members.size()> order{};
  std::array<bool, members.size()> seen{};
  for (std::size_t i = 0; i < members.size() && r.ok(); ++i) {
    std::string_view memberName = r.String("a member name");
    std::size_t k = 0;
    while (k < members.size() && members[k].name != memberName) ++k;
    if (!r.ok()) return false;
    if (k == members.size()) {
      r.Fail("unknown member " + Printable(memberName));
      return false;
    }
    if (seen[k]) {
      r.Fail("member " + std::string(memberName) + " appears twice");
      return false;
    }
    seen[k] = true;
    // If the file names gems first, order[0] is 6, and the first type and the first value below
    // are then matched to gems.
    order[i] = k;
  }
  std::array<std::uint8_t, members.size()> kinds{};
  // All the kinds come before the first primitive type, hence two passes. The kind is checked
  // before its type byte is read, because other kinds can carry different extra data.
  for (auto& kind : kinds) kind = r.Byte("the member types");
  for (std::size_t i = 0; i < members.size() && r.ok(); ++i) {
    const Member& m = members[order[i]];
    if (kinds[i] != Primitive) {
      r.Fail("member " + std::string(m.name) + " is not a plain value (type kind " + std::to_string(kinds[i]) + ")");
      return false;
    }
    std::uint8_t type = r.Byte("the member types");
    if (r.ok() && type != m.type) {
      r.Fail("member " + std::string(m.name) + " has primitive type " + std::to_string(type) + ", expected " +
             std::to_string(m.type));
      return false;
    }
  }
  std::int32_t library = r.Int32("the class record");
  if (!r.ok()) return false;
  // Only libraries read so far are in the list, so the library record has to come before the class
  // record.
  if (std::find(libraries.begin(), libraries.end(), library) == libraries.end()) {
    r.Fail("the class refers to library " + std::to_string(library) + ", which the file does not declare");
    return false;
  }

  // Values gather in a local record, so a file that ends among them leaves out untouched.
  StandardAssets::Data read;
  for (std::size_t i = 0; i < members.size() && r.ok(); ++i) {
    const Member& m = members[order[i]];
    std::int32_t v = 0;
    if (m.type == Boolean) {
      std::uint8_t b = r.Byte("the member values");
      // The format stores a bool as 0 or 1; a 2 here is refused rather than taken as true.
      if (r.ok() && b > 1) r.Fail("member " + std::string(m.name) + " holds " + std::to_string(b) + ", not a bool");
      v = b;
    } else {
      v = r.Int32("the member values");
    }
    SetMember(read, order[i], v);
  }
  if (!r.ok()) return false;
  out = read;
  return true;
}

}  // namespace

// The parts add up to fileSize: 17 bytes of header, 76 for the library, 141 for the class record
// and 1 for the end.
std::vector<std::uint8_t> SaveFormat::Serialize(const StandardAssets::Data& data) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(fileSize);
  Writer w(bytes);

  w.Byte(SerializedStreamHeader);
  w.Int32(rootId);
  w.Int32(-1);  // header id: the formatter writes no headers
  w.Int32(1);   // major version
  w.Int32(0);   // minor version

  w.Byte(BinaryLibrary);
  w.Int32(libraryId);
  w.String(libraryName);

  w.Byte(ClassWithMembersAndTypes);
  w.Int32(rootId);
  w.String(className);
  w.Int32(static_cast<std::int32_t>(members.size()));
  for (const Member& m : members) w.String(m.name);
  // All kinds, then all types: ReadDataRecord expects these two groups in this order, not in
  // pairs.
  for (std::size_t i = 0; i < members.size(); ++i) w.Byte(Primitive);
  for (const Member& m : members) w.Byte(m.type);
  w.Int32(libraryId);

  for (std::size_t i = 0; i < members.size(); ++i) {
    std::int32_t v = GetMember(data, i);
    if (members[i].type == Boolean) w.Byte(v ? 1 : 0);
    else w.Int32(v);
  }

  w.Byte(MessageEnd);
  return bytes;
}

bool SaveFormat::Deserialize(std::span<const std::uint8_t> bytes, StandardAssets::Data& out, std::string& error) {
  Reader r(bytes);
  // An empty input passes this test, because a failed Byte yields 0, the header's own value. The
  // failure sticks, the record loop is skipped, and the error is reported after it.
  if (r.Byte("the stream header") != SerializedStreamHeader) {
    if (r.ok()) r.Fail("not a binary serialization stream");
    error = r.error();
    return false;
  }
  std::int32_t root = r.Int32("the stream header");
  r.Int32("the stream header");  // header id: no meaning for a plain object graph
  std::int32_t major = r.Int32("the stream header");
  std::int32_t minor = r.Int32("the stream header");
  if (r.ok() && (major != 1 || minor != 0))
    r.Fail("stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");

  std::vector<std::int32_t> libraries;
  bool haveData = false;
  StandardAssets::Data read;
  // Each pass consumes at least a type byte, so the loop ends at MessageEnd or at the first
  // failure, running out of bytes included.
  while (r.ok()) {
    std::uint8_t type = r.Byte("the next record");
    if (!r.ok()) break;
    if (type == MessageEnd) {
      if (!haveData) r.Fail("the stream ends without a save record");
      else if (r.remaining() > 0) r.Fail("data after the end of the stream");
      break;
    }
    if (type == BinaryLibrary) {
      std::int32_t id = r.Int32("the library record");
      // Any assembly name is taken: the class name below is what identifies a save.
      r.String("the library name");
      if (r.ok()) libraries.push_back(id);
    } else if (type == ClassWithMembersAndTypes && !haveData) {
      haveData = ReadDataRecord(r, root, libraries, read);
    } else {
      // A second class record also ends up here, since haveData is already true by then.
      r.Fail("unexpected record of type " + std::to_string(type));
    }
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  // Reached only when the end record was found with a save before it and nothing after it.
  out = read;
  return true;
}
