// The app's offscreen mode end to end: a scene rendered with no display, --shot and --shots.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "support/TempFolder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The unlit red cube sits in front of a blue background, so a pixel's red and blue channels alone
// tell whether it shows the cube or the empty scene.
void RedCubeScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({0, 0, -4});
  cam->AddComponent<Camera>()->backgroundColor = Color::blue();
  GameObject* cube = GameObject::Create("Cube");
  cube->AddComponent<MeshFilter>()->mesh = Primitives::Cube();
  cube->AddComponent<MeshRenderer>(MakeMaterial("Unlit", Color::red()));
}

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // Rows are stored top first with four bytes per pixel: in a picture 90 wide, At(45, 80) starts
  // at byte (80 * 90 + 45) * 4 = 28980. There is no bounds check, so tests assert the size before
  // they call it.
  const unsigned char* At(int x, int yFromTop) const { return &rgba[(static_cast<std::size_t>(yFromTop) * w + x) * 4]; }
};

Png Read(const std::string& path) {
  Png p;
  int n = 0;
  // The last argument forces four channels whatever the file holds, which the stride in At relies
  // on; n receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
  // A failed load returns null and leaves rgba empty.
  if (data) p.rgba.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 4);
  stbi_image_free(data);
  return p;
}

class Screenshots : public ::testing::Test {
 protected:
  // The scene registry and the backend factory are static and outlive a test, so TearDown clears
  // both. Index 0 is the scene each test starts with Run(0).
  void SetUp() override {
    temp_ = std::make_unique<test::TempFolder>("shots");
    dir_ = temp_->path();
    SceneManager::Register(0, "RedCube", RedCubeScene);
    InstallSdlVideo();
  }
  void TearDown() override {
    App::SetBackendFactory(nullptr);
    SceneManager::ClearRegistry();
    temp_.reset();
  }
  AppOptions Options() {
    AppOptions o;
    o.offscreen = true;
    o.frames = 6;
    o.width = 90;
    o.height = 160;
    o.dataDir = (dir_ / "data").string();
    return o;
  }
  std::unique_ptr<test::TempFolder> temp_;
  fs::path dir_;
};

TEST_F(Screenshots, TheLastFrameIsWrittenAsAPngOfTheAskedSize) {
  AppOptions o = Options();
  o.shot = (dir_ / "last.png").string();
  App app(o);
  EXPECT_EQ(app.Run(0), 0);
  EXPECT_EQ(app.mode(), RunMode::Offscreen);
  Png png = Read(o.shot);
  // ASSERT rather than EXPECT: a missing or smaller picture ends the test here, before At indexes
  // past the pixels.
  ASSERT_EQ(png.w, 90);
  ASSERT_EQ(png.h, 160);
  const unsigned char* centre = png.At(45, 80);
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[2], 15);
  const unsigned char* corner = png.At(1, 1);
  EXPECT_LT(corner[0], 15);
  EXPECT_GT(corner[2], 240);
  EXPECT_EQ(corner[3], 255);
}

TEST_F(Screenshots, ASeriesWritesEveryNthFrame) {
  AppOptions o = Options();
  o.shotsDir = (dir_ / "series").string();
  o.shotEvery = 2;
  App app(o);
  app.Run(0);
  int files = 0;
  for (const auto& e : fs::directory_iterator(o.shotsDir)) files += e.path().extension() == ".png" ? 1 : 0;
  EXPECT_EQ(files, 3);  // frames 2, 4 and 6
  EXPECT_TRUE(fs::exists(fs::path(o.shotsDir) / "frame_000004.png"));
}

// Pictures that were asked for and are not coming fail the run: a script waiting for them
// must not be told all went well.
TEST_F(Screenshots, HeadlessRunsDrawNothingAndFail) {
  AppOptions o = Options();
  // Options() has already set offscreen, so this also checks that headless wins when both are set.
  o.headless = true;
  o.shot = (dir_ / "none.png").string();
  App app(o);
  EXPECT_EQ(app.Run(0), 1);
  EXPECT_EQ(app.mode(), RunMode::Headless);
  EXPECT_FALSE(fs::exists(o.shot));
}

TEST_F(Screenshots, AShotThatCannotBeWrittenFailsTheRun) {
  AppOptions last = Options();
  // The kernel lets no one create ordinary files under /proc, not even root, so the write fails
  // whichever user runs the tests.
  last.shot = "/proc/quorvel-last.png";
  EXPECT_EQ(App(last).Run(0), 1);
  AppOptions series = Options();
  series.shotsDir = "/proc/quorvel-series";
  series.shotEvery = 2;
  ::testing::internal::CaptureStdout();
  App app(series);
  EXPECT_EQ(app.Run(0), 1);
  // With shotEvery at 2 the first picture falls due on frame 2, so a count of 2 out of the 6 asked
  // for shows the run ended there.
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("\"frames\":2"), std::string::npos)
      << "the run stops at the first picture it cannot write";
}

}  // namespace
