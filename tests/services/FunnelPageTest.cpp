// The funnel page as a browser shows it: rendered by headless Chromium, and the picture looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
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

constexpr const char* kChromium = "/usr/bin/chromium";

// Headless Chromium on a page in a folder of its own (profile, log); the output goes to
// dir/chromium.out. True when it ran.
bool Chromium(const fs::path& dir, const std::string& what, const fs::path& page) {
  fs::create_directories(dir / "profile");
  const std::string command = std::string("timeout 120 ") + kChromium +
                              " --headless=new --no-first-run --disable-gpu --disable-background-networking"
                              " --disable-component-update --disable-sync --user-data-dir=" +
                              (dir / "profile").string() + (::geteuid() == 0 ? " --no-sandbox" : "") + " " + what +
                              " file://" + page.string() + " >" + (dir / "chromium.out").string() + " 2>" +
                              (dir / "chromium.log").string();
  return std::system(command.c_str()) == 0;
}

TEST(FunnelPage, ChromiumDrawsTheChartsAndTheDifficultyCurveFallsOnTheHardLevel) {
  if (::access(kChromium, X_OK) != 0) GTEST_SKIP() << "no chromium (scripts/bootstrap installs it)";
  const TempFolder folder("funnel-page");
  const fs::path& dir = folder.path();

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

  ASSERT_TRUE(Chromium(dir, "--window-size=1024,1400 --screenshot=" + (dir / "page.png").string(), dir / "funnel.html"))
      << "chromium failed; see " << (dir / "chromium.log");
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

// On a phone the page keeps the phone's width: the charts of all 29 levels and the wide
// tables scroll sideways in their own boxes, nothing is cut off. Headless Chromium's window
// is 500 pixels across at the narrowest, which is as far from the charts' 960 as a phone.
TEST(FunnelPage, AtAPhonesWidthTheChartsScrollInsteadOfBeingCutOff) {
  if (::access(kChromium, X_OK) != 0) GTEST_SKIP() << "no chromium (scripts/bootstrap installs it)";
  const TempFolder folder("funnel-phone");
  const fs::path& dir = folder.path();
  FunnelReport report;
  for (int level = 0; level < 29; ++level) {
    report.Add(Event("level_start", {{"level_number", level}}));
    report.Add(Event("level_finish", {{"level_number", level}, {"continue", 0}, {"result", std::string("lose")},
                                      {"time", 30}, {"progress", 60}}));
  }
  report.Add(Event("video_ads_watch", {{"ad_type", std::string("banner")}, {"placement", std::string("ad_on_start")},
                                       {"result", std::string("watched")}, {"connection", false}}));
  // The page measures itself once laid out: its own width, then for each box that holds a
  // chart or a table, the width shown and the width it scrolls through.
  const std::string measure =
      "<script>addEventListener('load',()=>{const m=[innerWidth,document.documentElement.scrollWidth];"
      "for(const b of document.querySelectorAll('svg,table')){const s=b.parentElement;"
      "m.push(s.clientWidth+'/'+s.scrollWidth+'/'+getComputedStyle(s).overflowX);}"
      "document.body.setAttribute('data-measured',m.join(' '));});</script>";
  std::ofstream(dir / "funnel.html") << report.Html("Funnel") << measure;
  ASSERT_TRUE(Chromium(dir, "--window-size=390,900 --dump-dom", dir / "funnel.html"))
      << "chromium failed; see " << (dir / "chromium.log");
  std::ifstream in(dir / "chromium.out");
  const std::string dom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = dom.find("data-measured=\"");
  ASSERT_NE(at, std::string::npos) << dom.substr(0, 400);
  std::istringstream measured(dom.substr(at + 15, dom.find('"', at + 15) - at - 15));
  int screenWidth = 0, pageWidth = 0;
  measured >> screenWidth >> pageWidth;
  ASSERT_GT(screenWidth, 0);
  ASSERT_LT(screenWidth, 960);
  EXPECT_LE(pageWidth, screenWidth);
  int boxes = 0;
  for (std::string box; measured >> box; ++boxes) {
    SCOPED_TRACE(box);
    int shown = 0, content = 0;
    char overflow[16] = {};
    ASSERT_EQ(std::sscanf(box.c_str(), "%d/%d/%15s", &shown, &content, overflow), 3);
    EXPECT_LE(shown, screenWidth);
    // What does not fit can be scrolled to.
    if (content > shown) {
      EXPECT_STREQ(overflow, "auto");
    }
  }
  EXPECT_GE(boxes, 6);  // four charts, the level table, the ads table
}

}  // namespace
}  // namespace test
