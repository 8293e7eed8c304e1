// The primary pointer and keys as one frame sees them.
#include <gtest/gtest.h>

#include "support/Harness.h"

using namespace eng;

namespace {

using InputFrames = test::Harness;

// Presses, releases and keys are queued between frames and take effect at the next Step. Down and
// Up are true for the one frame in which the change arrived, while the held state lasts from press
// to release.
TEST_F(InputFrames, DownHeldUpAcrossFrames) {
  PressAt({10, 20});
  EXPECT_FALSE(Input::GetMouseButton(0)) << "input is read at the frame's input phase";
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ReleaseAt({11, 21});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1)) << "only the primary button exists";
}

// Both events fall into one frame. Each edge must still be reported, or a quick tap would be lost,
// while the held state ends as released.
TEST_F(InputFrames, ATapInsideOneFrameIsBothDownAndUp) {
  PressAt({1, 1});
  ReleaseAt({1, 1});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFrames, KeysGoDownOnce) {
  Input::KeyDown(KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // The key is already held, so this second event must not count as a new press.
  Input::KeyDown(KeyCode::Space);  // key repeat while held
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::KeyUp(KeyCode::Space);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
