// Test fixture for pixel checks: the Harness plus one offscreen OpenGL ES context per
// test program (SDL's offscreen driver, no X server), with frame read-back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/ScreenCapture.h"
#include "platform/math/Color.h"
#include "platform/render/GLContext.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"

namespace test {

class Offscreen : public Harness {
 protected:
  static constexpr int kSize = 240;

  static void SetUpTestSuite() {
    if (context()) return;
    std::string error;
    context() = eng::GLContext::Create(true, kSize, kSize, "test", &error);
    if (!context()) ADD_FAILURE() << "offscreen OpenGL ES context: " << error;
  }

  void SetUp() override {
    Harness::SetUp();
    ASSERT_TRUE(context()) << "no offscreen context";
    context()->MakeCurrent();
  }

  // Steps one frame and reads what it drew.
  void Frame() {
    Step();
    pixels_ = eng::ScreenCapture::ReadPixels(width_, height_);
    if (const char* dir = std::getenv("QUORVEL_TEST_SHOTS")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      eng::ScreenCapture::WritePNG(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".png",
                                   width_, height_, pixels_);
    }
  }

  // The pixel at x, y counted from the bottom left, as screen positions are.
  eng::Color PixelAt(int x, int y) const {
    std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
    const std::uint8_t* p = &pixels_[(row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
  }

  static bool Near(eng::Color a, eng::Color b, float tolerance = 0.05f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
  }

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;

 private:
  static std::unique_ptr<eng::GLContext>& context() {
    static std::unique_ptr<eng::GLContext> c;
    return c;
  }
};

}  // namespace test
