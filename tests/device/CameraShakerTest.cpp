// Camera shake: a one-shot fades in and out around wherever the game puts the camera, and
// leaves it exactly there when it ends.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/device/CameraShaker.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// Stands in for the game's camera step: puts the camera at a target every LateUpdate.
class Follow : public Behaviour {
 public:
  Vector3 target{0, 5, -10};
  bool write = true;
  void LateUpdate() override {
    if (write) transform()->SetLocalPosition(target);
  }
};

class Shake : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    camera = GameObject::Create("camera");
    follow = camera->AddComponent<Follow>();
    shaker = camera->AddComponent<CameraShaker>();
  }
  Vector3 at() const { return camera->transform().localPosition(); }

  GameObject* camera = nullptr;
  Follow* follow = nullptr;
  CameraShaker* shaker = nullptr;
};

}  // namespace

TEST_F(Shake, DeathShakeRattlesThenLeavesTheCameraWhereTheGamePutIt) {
  EXPECT_EQ(CameraShaker::Instance(), shaker);
  Step();
  shaker->ShakeOnce(8, 8, 0.1f, 0.4f);
  float loudest = 0, firstFrame = 0;
  int frames = 0;
  while (shaker->activeShakes() > 0 && frames < 100) {
    follow->target.z += 0.1f;  // the camera travels with the runner meanwhile
    Step();
    ++frames;
    // The offset sits on this frame's placement and never piles up.
    EXPECT_EQ(at(), follow->target + shaker->positionOffset());
    float size = shaker->positionOffset().magnitude();
    if (frames == 1) firstFrame = size;
    loudest = std::max(loudest, size);
    EXPECT_LE(std::fabs(shaker->positionOffset().x), 8 * 0.15f * 1.01f);
    EXPECT_LE(std::fabs(shaker->rotationOffset().y), 8 * 1.0f * 1.01f);
  }
  EXPECT_NEAR(frames, 30, 1);  // 0.1 s in, 0.4 s out
  EXPECT_GT(loudest, 0.3f);
  EXPECT_LT(firstFrame, loudest);
  Step();
  EXPECT_EQ(at(), follow->target);
  EXPECT_TRUE(camera->transform().localRotation() == Quaternion::identity());
}

TEST_F(Shake, ACameraNobodyMovesShakesAroundItsOwnPlaceAndReturnsExactly) {
  follow->write = false;
  camera->transform().SetLocalPosition({1, 2, 3});
  camera->transform().SetLocalEulerAngles({10, 20, 0});
  const Quaternion rest = camera->transform().localRotation();
  shaker->ShakeOnce(2, 5, 0, 0.2f);
  Step(3);
  EXPECT_NE(at(), Vector3(1, 2, 3));
  EXPECT_EQ(at(), Vector3(1, 2, 3) + shaker->positionOffset());
  Step(20);
  EXPECT_EQ(shaker->activeShakes(), 0);
  EXPECT_TRUE(at().ExactlyEquals({1, 2, 3}));
  EXPECT_TRUE(camera->transform().localRotation() == rest);
}

TEST_F(Shake, RoughnessIsHowFastItSwingsAndTheMotionIsSmooth) {
  auto swings = [&](float roughness) {
    shaker->ShakeOnce(1, roughness, 0, 100);  // a long fade-out: nearly steady for the count
    int crossings = 0;
    float last = 0, biggestStep = 0;
    for (int i = 0; i < 120; ++i) {
      Step();
      float x = shaker->positionOffset().x;
      if (i > 0 && (x < 0) != (last < 0)) ++crossings;
      if (i > 0) biggestStep = std::max(biggestStep, std::fabs(x - last));
      last = x;
    }
    shaker->SetEnabled(false);
    shaker->SetEnabled(true);
    return std::make_pair(crossings, biggestStep);
  };
  auto [slow, slowStep] = swings(1);
  auto [fast, fastStep] = swings(10);
  EXPECT_GT(fast, 3 * std::max(slow, 1));
  EXPECT_LT(slowStep, 0.15f * 0.15f);  // a sway, not a jitter
  EXPECT_GT(fastStep, slowStep);
}

TEST_F(Shake, GameTimeShakesPauseWithTheGameUnscaledOnesDoNot) {
  shaker->ShakeOnce(4, 8, 0, 0.2f);
  Step(2);
  Time::timeScale = 0;
  Vector3 held = shaker->positionOffset();
  Step(30);
  EXPECT_EQ(shaker->activeShakes(), 1);
  EXPECT_EQ(shaker->positionOffset(), held);
  shaker->useUnscaledTime = true;
  Step(30);
  EXPECT_EQ(shaker->activeShakes(), 0);
  Time::timeScale = 1;
}

TEST_F(Shake, SwitchingTheShakerOffPutsTheCameraBack) {
  follow->write = false;
  shaker->ShakeOnce(5, 8, 0, 1);
  Step(5);
  shaker->SetEnabled(false);
  EXPECT_TRUE(at().ExactlyEquals({0, 0, 0}));
  EXPECT_EQ(CameraShaker::Instance(), nullptr);
}
