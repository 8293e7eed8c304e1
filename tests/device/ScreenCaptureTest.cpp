// Screenshot files: a picture is written only as a regular file of its own, so a link or a
// FIFO planted where a numbered screenshot goes is refused, never written through or waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/ScreenCapture.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenCaptureFiles : public Harness {
 protected:
  bool Write(const fs::path& at) const { return eng::ScreenCapture::WritePNG(at.string(), 2, 2, pixels_); }
  TempFolder folder_{"shots"};
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(2 * 2 * 4, 200);
};

TEST_F(ScreenCaptureFiles, APictureGoesOnlyIntoARegularFileOfItsOwn) {
  ASSERT_TRUE(Write(folder_ / "shot.png"));
  EXPECT_EQ(Contents(folder_ / "shot.png").substr(1, 3), "PNG");

  const fs::path victim = folder_ / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, folder_ / "link.png");
  ASSERT_EQ(::mkfifo((folder_ / "fifo.png").c_str(), 0600), 0);
  EXPECT_FALSE(Write(folder_ / "link.png"));
  EXPECT_FALSE(Write(folder_ / "fifo.png"));
  EXPECT_EQ(Contents(victim), "keep me");
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "link.png: cannot write the file: it is not a regular file (a symbolic link)"), 1);
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "fifo.png: cannot write the file: it is not a regular file (a FIFO)"), 1);
}

}  // namespace
}  // namespace test
