// Font files are outside files: a FIFO in a font's place is refused at once, and a file past
// the bound is refused unread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Font.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

class FontFile : public Harness {
 protected:
  TempFolder folder_{"fonts"};
};

TEST_F(FontFile, AFifoOrAFilePastTheBoundIsRefusedWithoutWaitingOrReading) {
  const fs::path fifo = folder_ / "fifo.ttf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(eng::Font::Load(fifo.string()));
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "fifo.ttf: cannot read the file: it is not a regular file (a FIFO)"), 1);

  const fs::path big = folder_ / "big.ttf";
  std::ofstream(big) << "";
  fs::resize_file(big, eng::Font::kMaxFileBytes);  // sparse: read, but no font
  EXPECT_FALSE(eng::Font::Load(big.string()));
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "big.ttf: not a TrueType or OpenType font"), 1);
  fs::resize_file(big, eng::Font::kMaxFileBytes + 1);
  EXPECT_FALSE(eng::Font::Load(big.string()));
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "more than the 67108864 allowed"), 1);
}

}  // namespace
}  // namespace test
