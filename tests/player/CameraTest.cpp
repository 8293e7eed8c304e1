// The game camera: its preset, lengthened on tall screens; it follows the figure's height up
// but never below where the figure started, and glides back after a respawn.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Screen.h"
#include "player/RunnerFixture.h"

using eng::Vector3;

namespace {

class CameraFollow : public test::RunnerHarness {
 protected:
  void SetUp() override {
    RunnerHarness::SetUp();
    width_ = eng::Screen::width;
    height_ = eng::Screen::height;
  }
  void TearDown() override {
    eng::Screen::SetSize(width_, height_);
    RunnerHarness::TearDown();
  }
  float Lift() const { return Preset().v3Pos.y; }

 private:
  int width_ = 0, height_ = 0;
};

struct ScreenCase {
  int width, height;
  float scale;
};

class CameraScreens : public CameraFollow, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraScreens, ThePresetIsLengthenedOnTallScreens) {
  const ScreenCase c = GetParam();
  eng::Screen::SetSize(c.width, c.height);
  Layout(100);
  BuildRun();
  const CameraScript::CameraSettings designed = content::CameraPresets()[0];
  EXPECT_NEAR(Preset().v3Pos.z, designed.v3Pos.z * c.scale, 1e-4f);
  const Vector3 at = CameraT()->localPosition();
  EXPECT_NEAR(at.x, designed.v3Pos.x * c.scale, 1e-4f);
  EXPECT_NEAR(at.y, player_->startHeight() + designed.v3Pos.y * c.scale, 0.02f);
  EXPECT_NEAR(at.z, designed.v3Pos.z * c.scale, 1e-4f);
  EXPECT_EQ(CameraT()->localRotation(), eng::Quaternion::Euler(designed.v3Rot));
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreens,
                         testing::Values(ScreenCase{720, 1280, 1.0f}, ScreenCase{1080, 1920, 1.0f},
                                         ScreenCase{1080, 2340, 1.21875f}, ScreenCase{1536, 2048, 1.0f}));

TEST_F(CameraFollow, ItRisesWithTheClimbFrameByFrame) {
  Layout(200);
  BuildRun();
  StartRun();
  GiveBricks(20);
  Press();
  for (int i = 0; i < 90; ++i) {
    Step();
    const float figure = player_->transform()->position().y;
    ASSERT_NEAR(CameraT()->localPosition().y, std::max(figure, player_->startHeight()) + Lift(), 1e-4f) << i;
  }
  EXPECT_GT(CameraT()->localPosition().y, player_->startHeight() + Lift() + 5.0f);
}

// The ground drops 1.5 at z = 10: the figure goes down, the camera stays.
TEST_F(CameraFollow, ItNeverSinksBelowTheStartHeight) {
  std::ofstream(folder_ / "0_0.json") << R"({"version": 1, "distance": 100, "height": 0, "objects": [
      {"kind": "ground", "position": [0, -4.5, 4.75], "size": [3, 10, 10.5]},
      {"kind": "ground", "position": [0, -6.0, 55], "size": [3, 10, 90]}]})";
  BuildRun();
  StartRun();
  const float start = CameraT()->localPosition().y;
  float lowest = start;
  for (int i = 0; i < 4 * 60; ++i) {
    Step();
    lowest = std::min(lowest, CameraT()->localPosition().y);
  }
  EXPECT_NEAR(Height(), -1.0f, 0.05f);
  EXPECT_FLOAT_EQ(lowest, start);
}

// At a respawn the camera is left where it was; it glides to its place and the run goes on.
TEST_F(CameraFollow, ItGlidesBackAfterARespawn) {
  Settings::respawnActivated = true;
  Layout(200, R"({"kind": "block", "position": [0, 2.0, 12], "size": [3.4, 3.0, 1.0]})");
  BuildRun();
  StartRun();
  GiveBricks(20);
  Vector3 before;
  ASSERT_TRUE(StepUntil([&] {
    if (!player_->isRespawning()) before = CameraT()->position();
    return player_->isRespawning();
  }, 600));
  // Its place is above and behind the figure, which is back down the path; in this frame the
  // camera has taken one glide step toward it from where it was.
  const Vector3 target = follower_->transform()->TransformPoint({Preset().v3Pos.x, Height() + Lift(), Preset().v3Pos.z});
  const float start = Vector3::Distance(CameraT()->position(), target);
  EXPECT_GT(start, 5.0f);
  EXPECT_LT(Vector3::Distance(CameraT()->position(), before), 0.3f * Vector3::Distance(before, target));
  Step(10);
  EXPECT_LT(Vector3::Distance(CameraT()->position(), target), start);
  EXPECT_FALSE(follower_->follow);
  ASSERT_TRUE(StepUntil([&] { return !player_->isRespawning(); }, 300));
  EXPECT_TRUE(follower_->follow);
  Step();
  EXPECT_NEAR(CameraT()->localPosition().z, Preset().v3Pos.z, 1e-4f);
}

}  // namespace
