// The funnel page as a browser shows it: rendered by headless Chromium, and the picture looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "services/FunnelReport.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const fs::path& png) {
    pixels_.reset(stbi_load(png.c_str(), &width, &height, nullptr, 3));
  }
  bool loaded() const { return pixels_ != nullptr; }
  bool Is(int x, int y, Rgb c, int tolerance = 24) const {
    const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
  }
  // Pixels of that colour in rows y0..y1, and their mean row, between columns x0..x1.
  int Count(Rgb c, int x0, int x1, int y0, int y1, double* meanRow = nullptr) const {
    int n = 0;
    double rows = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Is(x, y, c)) {
          ++n;
          rows += y;
        }
    if (meanRow) *meanRow = n ? rows / n : -1;
    return n;
  }
  int width = 0, height = 0;

 private:
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
};

constexpr Rgb kWinGreen{0x2f, 0x9e, 0x44}, kLossRed{0xe0, 0x31, 0x31}, kCurveBlue{0x19, 0x71, 0xc2},
    kTitleInk{0x1d, 0x27, 0x33};

eng::QueuedEvent Event(const char* name, eng::AnalyticsParams params) {
  static int seq = 0;
  return {"run-" + std::to_string(++seq), 0, "run-s1", {"AppMetrica", name, std::move(params), {}}};
}

TEST(FunnelPage, ChromiumDrawsTheChartsAndTheDifficultyCurveFallsOnTheHardLevel) {
  const char* chromium = "/usr/bin/chromium";
  if (::access(chromium, X_OK) != 0) GTEST_SKIP() << "no chromium (scripts/bootstrap installs it)";
  const TempFolder folder("funnel-page");
  const fs::path& dir = folder.path();
  fs::create_directories(dir / "profile");

  // Three levels: the first always won, the last always lost half way.
  FunnelReport report;
  for (int i = 0; i < 4; ++i) {
    report.Add(Event("level_start", {{"level_number", 0}}));
    report.Add(Event("level_finish", {{"level_number", 0}, {"continue", 0}, {"result", std::string("win")},
                                      {"time", 20}, {"progress", 100}}));
    report.Add(Event("level_start", {{"level_number", 1}}));
    report.Add(Event("level_finish", {{"level_number", 1}, {"continue", 0}, {"result", std::string(i % 2 ? "win" : "lose")},
                                      {"time", 25}, {"progress", i % 2 ? 100 : 70}}));
    report.Add(Event("level_start", {{"level_number", 2}}));
    report.Add(Event("level_finish", {{"level_number", 2}, {"continue", 1}, {"result", std::string("lose")},
                                      {"time", 12}, {"progress", 50}}));
  }
  std::ofstream(dir / "funnel.html") << report.Html("Funnel");

  const std::string command = std::string("timeout 120 ") + chromium +
                              " --headless=new --no-first-run --disable-gpu --disable-background-networking"
                              " --disable-component-update --disable-sync --user-data-dir=" +
                              (dir / "profile").string() + (::geteuid() == 0 ? " --no-sandbox" : "") +
                              " --window-size=1024,1400 --screenshot=" + (dir / "page.png").string() + " file://" +
                              (dir / "funnel.html").string() + " >" + (dir / "chromium.log").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "chromium failed; see " << (dir / "chromium.log");
  // Like the other pixel tests, it saves what it checked where QUORVEL_TEST_SHOTS says.
  if (const char* shots = std::getenv("QUORVEL_TEST_SHOTS"))
    fs::copy_file(dir / "page.png", fs::path(shots) / "FunnelPage.png", fs::copy_options::overwrite_existing);
  Picture page(dir / "page.png");
  ASSERT_TRUE(page.loaded());
  ASSERT_EQ(page.width, 1024);

  // The title in dark ink at the top.
  EXPECT_GT(page.Count(kTitleInk, 0, 400, 0, 60), 150);
  // The funnel's bars: wins and losses.
  EXPECT_GT(page.Count(kWinGreen, 0, page.width, 0, 420), 2000);
  EXPECT_GT(page.Count(kLossRed, 0, page.width, 0, 420), 2000);
  // The difficulty curve: its line and dots are high over the first level (all won) and low
  // over the third (none won).
  double firstRow = 0, lastRow = 0;
  const int firstLevel = page.Count(kCurveBlue, 56, 56 + 280, 420, 820, &firstRow);
  const int lastLevel = page.Count(kCurveBlue, 56 + 640, 56 + 900, 420, 820, &lastRow);
  ASSERT_GT(firstLevel, 50);
  ASSERT_GT(lastLevel, 50);
  EXPECT_LT(firstRow + 150, lastRow);
}

}  // namespace
}  // namespace test
