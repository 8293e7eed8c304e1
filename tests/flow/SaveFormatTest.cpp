// The save record's stream format: the exact bytes written, and what the reader accepts or refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "flow/SaveFormat.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using StandardAssets::Data;

// Builds a byte image by hand, field by field, independently of the writer under test.
struct Image {
  Bytes b;
  Image& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Image& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Image& Str(std::string_view s) {
    U8(static_cast<std::uint8_t>(s.size()));
    for (char c : s) b.push_back(static_cast<std::uint8_t>(c));
    return *this;
  }
};

const char* const names[] = {"privacyPolicyAccepted", "currentLevel", "soundOn", "hapticOn",
                             "allLevels", "firstStart", "gems"};
const std::uint8_t primitives[] = {1, 8, 1, 1, 8, 1, 8};

Image Header() { return Image{}.U8(0).I32(1).I32(-1).I32(1).I32(0); }
Image& Library(Image& im, std::int32_t id = 2,
               std::string_view name = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") {
  return im.U8(12).I32(id).Str(name);
}
// The class record as the .NET formatter lays it out for Data, members in declaration order.
Image& ClassRecord(Image& im, std::string_view className = "StandardAssets.Data") {
  im.U8(5).I32(1).Str(className).I32(7);
  for (auto* n : names) im.Str(n);
  for (int i = 0; i < 7; ++i) im.U8(0);
  for (auto p : primitives) im.U8(p);
  return im.I32(2);
}
// privacyPolicyAccepted true, currentLevel 12, soundOn false, hapticOn true, allLevels 40,
// firstStart false, gems 1234.
Image& SampleValues(Image& im) { return im.U8(1).I32(12).U8(0).U8(1).I32(40).U8(0).I32(1234); }
const Data sample{true, 12, false, true, 40, false, 1234};

// The file the .NET binary formatter writes for a Data holding the sample values.
Bytes FormatterFile() {
  Image im = Header();
  Library(im);
  ClassRecord(im);
  SampleValues(im);
  return im.U8(11).b;
}

bool Read(const Bytes& bytes, Data& out, std::string& error) { return SaveFormat::Deserialize(bytes, out, error); }

TEST(SaveFormat, WritesTheFormatterLayoutByteForByte) {
  Bytes written = SaveFormat::Serialize(sample);
  EXPECT_EQ(written.size(), 235u);
  EXPECT_EQ(written, FormatterFile());
}

TEST(SaveFormat, FirstRunRecordHasItsSixteenValueBytesAtTheEnd) {
  Data firstRun{false, 0, true, true, 0, true, 0};
  Bytes written = SaveFormat::Serialize(firstRun);
  ASSERT_EQ(written.size(), 235u);
  Bytes values(written.begin() + 218, written.begin() + 234);
  EXPECT_EQ(values, (Bytes{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(written.back(), 11);  // end of stream
}

TEST(SaveFormat, ReadsTheFormatterFile) {
  Data read;
  std::string error;
  ASSERT_TRUE(Read(FormatterFile(), read, error)) << error;
  EXPECT_EQ(read, sample);
}

TEST(SaveFormat, RoundTripsExtremeValues) {
  for (Data d : {Data{false, -1, false, false, INT32_MIN, false, INT32_MAX}, Data{true, INT32_MAX, true, true, 0, true, -7}}) {
    Data read;
    std::string error;
    ASSERT_TRUE(Read(SaveFormat::Serialize(d), read, error)) << error;
    EXPECT_EQ(read, d);
  }
}

// The reader goes by member names, so a file whose members come in another order (an older
// build of the class) still reads into the right fields.
TEST(SaveFormat, ReadsMembersByNameInAnyOrder) {
  Image im = Header();
  Library(im);
  im.U8(5).I32(1).Str("StandardAssets.Data").I32(7);
  const int order[] = {6, 0, 1, 2, 3, 4, 5};  // gems first
  for (int k : order) im.Str(names[k]);
  for (int i = 0; i < 7; ++i) im.U8(0);
  for (int k : order) im.U8(primitives[k]);
  im.I32(2);
  im.I32(1234).U8(1).I32(12).U8(0).U8(1).I32(40).U8(0).U8(11);
  Data read;
  std::string error;
  ASSERT_TRUE(Read(im.b, read, error)) << error;
  EXPECT_EQ(read, sample);
}

TEST(SaveFormat, ReadsWhateverAssemblyNameTheLibraryHas) {
  Image im = Header();
  Library(im, 2, "Assembly-CSharp, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null");
  ClassRecord(im);
  SampleValues(im).U8(11);
  Data read;
  std::string error;
  ASSERT_TRUE(Read(im.b, read, error)) << error;
  EXPECT_EQ(read, sample);
}

struct BadFile {
  const char* what;
  Bytes bytes;
  const char* reason;  // part of the error text
};

std::vector<BadFile> BadFiles() {
  std::vector<BadFile> cases;
  Bytes good = FormatterFile();
  cases.push_back({"empty", {}, "ends inside the stream header"});
  cases.push_back({"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not a binary serialization stream"});
  cases.push_back({"cut in the values", Bytes(good.begin(), good.begin() + 225), "ends inside the member values"});
  cases.push_back({"no end record", Bytes(good.begin(), good.end() - 1), "ends inside the next record"});
  {
    Bytes b = good;
    b.push_back(0);
    cases.push_back({"trailing bytes", b, "after the end"});
  }
  {
    Image im = Header();
    Library(im);
    ClassRecord(im, "StandardAssets.Other");  // same length, another class
    SampleValues(im).U8(11);
    cases.push_back({"another class", im.b, "holds a \"StandardAssets.Other\", not a StandardAssets.Data"});
  }
  {
    Bytes b = good;
    b[93 + 5 + 20 + 4 + 78 + 7 + 6] = 9;  // gems as Int64
    cases.push_back({"other member type", b, "member gems has primitive type 9"});
  }
  {
    Bytes b = good;
    b[93 + 5 + 20 + 4 + 78 + 2] = 1;  // soundOn as a string
    cases.push_back({"member not a plain value", b, "soundOn is not a plain value"});
  }
  {
    Bytes b = good;
    b[218] = 2;  // privacyPolicyAccepted
    cases.push_back({"bool out of range", b, "holds 2, not a bool"});
  }
  {
    Bytes b = good;
    b[9] = 2;  // major version
    cases.push_back({"other stream version", b, "version 2.0"});
  }
  {
    Bytes b = good;
    b[1] = 3;  // root id
    cases.push_back({"root is another object", b, "not the stream's root"});
  }
  {
    Bytes b = good;
    b[17] = 6;  // a string object record where the library should be
    cases.push_back({"unexpected record", b, "unexpected record of type 6"});
  }
  {
    Bytes b = good;
    b[18] = 3;  // library declared as 3, the class still refers to 2
    cases.push_back({"undeclared library", b, "does not declare"});
  }
  {
    Bytes b = good;
    b[93 + 5 + 20] = 6;  // member count
    cases.push_back({"six members", b, "has 6 members"});
  }
  {
    Bytes b = good;
    b[93 + 5 + 20 + 4 + 22 + 1] = 'p';  // "currentLevel" becomes "purrentLevel"
    cases.push_back({"unknown member", b, "unknown member \"purrentLevel\""});
  }
  {
    Image im = Header();
    Library(im);
    im.U8(5).I32(1).Str("StandardAssets.Data").I32(7);
    for (int i = 0; i < 7; ++i) im.Str(i == 6 ? names[0] : names[i]);
    cases.push_back({"member twice", im.b, "privacyPolicyAccepted appears twice"});
  }
  {
    Bytes b = good;
    b[22] = 0xFF;  // library name length: a 7-bit length that never ends
    for (int i = 23; i < 28; ++i) b[i] = 0xFF;
    cases.push_back({"runaway string length", b, "bad length of the library name"});
  }
  {
    Bytes b = good;
    b[22] = 0xF0;  // library name length far past the end of the file
    b[23] = 0x7F;
    cases.push_back({"string past the end", b, "ends inside the library name"});
  }
  {
    Image im = Header();
    Library(im);
    ClassRecord(im, "Evil\nclass\x1b[2J name that goes on and on and on and on and on and on");
    cases.push_back({"unprintable class name", im.b, "\"Evil\\x0aclass\\x1b[2J name that goes on and on and on a...\""});
  }
  cases.push_back({"stream of nothing", Image(Header()).U8(11).b, "without a save record"});
  return cases;
}

TEST(SaveFormat, RefusesEachKindOfBadFileWithItsReasonAndLeavesTheRecordAlone) {
  for (const BadFile& c : BadFiles()) {
    Data out{true, 99, false, false, 98, false, 97};
    const Data before = out;
    std::string error;
    EXPECT_FALSE(Read(c.bytes, out, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(out, before) << c.what;
  }
}

TEST(SaveFormat, RefusesEveryTruncation) {
  Bytes good = FormatterFile();
  for (std::size_t n = 0; n < good.size(); ++n) {
    Data out;
    std::string error;
    EXPECT_FALSE(Read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)), out, error)) << n;
    EXPECT_FALSE(error.empty());
  }
}

// Random damage never crashes the reader; what it accepts is a whole record that survives a
// write and a read unchanged, and what it refuses comes with a reason.
TEST(SaveFormat, SurvivesSeededRandomDamage) {
  const Bytes good = FormatterFile();
  std::mt19937 rng(20240611);
  int accepted = 0;
  for (int round = 0; round < 5000; ++round) {
    Bytes b = good;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      std::size_t at = rng() % (b.size() + 1);
      switch (rng() % 4) {
        case 0:
          if (at < b.size()) b[at] = static_cast<std::uint8_t>(rng());
          break;
        case 1:
          if (at < b.size()) b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
          break;
        case 2: b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng())); break;
        default:
          if (at < b.size()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
          break;
      }
    }
    Data out;
    std::string error;
    if (Read(b, out, error)) {
      ++accepted;
      Data again;
      ASSERT_TRUE(Read(SaveFormat::Serialize(out), again, error)) << error;
      EXPECT_EQ(again, out);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  // Damage confined to value bytes is still a good file; most damage is not.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 2500);
}

}  // namespace
