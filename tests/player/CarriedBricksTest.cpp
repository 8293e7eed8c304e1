// The carried stack on the real figure, over the real ground: however many bricks are carried,
// running off a drop or a ledge costs none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "player/RunnerFixture.h"

namespace {

// Bricks carried, and how far each of the two steps down falls.
class CarriedBricks : public test::RunnerHarness, public testing::WithParamInterface<std::tuple<int, float>> {};

// The ground steps down at z = 10 onto a raised platform, whose far end at z = 25 is a ledge
// as high again over the ground after it. The figure runs off both without building.
TEST_P(CarriedBricks, RunningOffADropAndALedgeKnocksNoneOff) {
  const auto [carried, drop] = GetParam();
  const float block = 0.5f - drop, ground = 0.5f - 2 * drop;
  std::ofstream(folder_ / "0_0.json") << "{\"version\": 1, \"distance\": 80, \"height\": 0, \"objects\": ["
      << "{\"kind\": \"ground\", \"position\": [0, -4.5, 4.75], \"size\": [3, 10, 10.5]},"
      << "{\"kind\": \"block\", \"position\": [0, " << (block - 10) / 2 << ", 17.5], \"size\": [3, " << block + 10 << ", 15]},"
      << "{\"kind\": \"ground\", \"position\": [0, " << ground - 5 << ", 52.5], \"size\": [3, 10, 55]}]}";
  BuildRun();
  StartRun();
  GiveBricks(carried);
  int fewest = carried;
  ASSERT_TRUE(StepUntil([&] {
    fewest = std::min(fewest, GameManager::brickCount);
    return player_->transform()->position().z > 35.0f;
  }, 20 * 60));
  EXPECT_NEAR(Height(), ground, 0.05f) << "down both steps";
  EXPECT_EQ(fewest, carried);
  EXPECT_EQ(GameManager::brickCount, carried);
}

INSTANTIATE_TEST_SUITE_P(Carried, CarriedBricks,
                         testing::Combine(testing::Values(24, 25, 60, 300), testing::Values(0.5f, 1.0f, 2.0f)));

}  // namespace
