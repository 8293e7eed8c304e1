// The tuning table starts at the designer's defaults.
#include <gtest/gtest.h>

#include "level/Settings.h"

// The members are static and are read here without being set first, so the test holds only while
// nothing that ran earlier in the same process has changed one. Each value is written out again
// instead of being taken from the header, so changing a default means changing it here as well.
TEST(Settings, AFreshProcessHasTheDesignersDefaults) {
  EXPECT_TRUE(Settings::animateStair);
  EXPECT_TRUE(Settings::stairFall);
  EXPECT_FLOAT_EQ(Settings::endSpawnTime, 0.75f);
  EXPECT_FLOAT_EQ(Settings::minimumFallTime, 0.0f);
  EXPECT_FLOAT_EQ(Settings::fallTime, 0.5f);
  EXPECT_FLOAT_EQ(Settings::endTime, 1.0f);
  EXPECT_FLOAT_EQ(Settings::speed, 1.0f);
  EXPECT_EQ(Settings::cloudCounts, 50);
  EXPECT_EQ(Settings::zoningModulo, 5);
  EXPECT_EQ(Settings::environmentModulo, 3);
  EXPECT_EQ(Settings::zoningSet, 0);
  EXPECT_EQ(Settings::cameraIndex, 0);
  EXPECT_EQ(Settings::scoreAdd, 5);
  EXPECT_TRUE(Settings::gem);
  EXPECT_TRUE(Settings::trampolinDesign);
  EXPECT_FALSE(Settings::respawnActivated);
  EXPECT_FALSE(Settings::Magnet);
  EXPECT_TRUE(Settings::feverMode);
  EXPECT_EQ(Settings::respawnLoseBricks, 10);
  EXPECT_EQ(Settings::environment, 2);
  EXPECT_FALSE(Settings::scoreEnabled);
  EXPECT_FALSE(Settings::landAnimation);
  EXPECT_FALSE(Settings::holdInHand);
  EXPECT_EQ(Settings::levelWiederholen, 10);
  EXPECT_TRUE(Settings::activateZielGround);
}
