// The quality level reaches the picture: the samples the scene is actually drawn with, read
// from the framebuffer bound while it draws, follow Low and High on the device.
#include <gtest/gtest.h>

#include "flow/Initialize.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "support/Offscreen.h"

namespace {

// Drawn in the scene's transparent pass: notes the samples of the framebuffer bound then.
class SampleProbe : public eng::SpriteDrawer {
 public:
  eng::Vector3 sortPosition() const override { return {}; }
  void Draw(eng::SpriteBatchContext&) override { glGetIntegerv(GL_SAMPLES, &samples); }
  GLint samples = -1;
};

class QualitySamples : public test::Offscreen {
 protected:
  void TearDown() override {
    world().GetSystem<eng::RenderSystem>().Remove(&probe_);
    eng::QualitySettings::antiAliasing = 2;
    eng::QualitySettings::shadowResolution = eng::ShadowResolution::High;
    Offscreen::TearDown();
  }
  SampleProbe probe_;
};

TEST_F(QualitySamples, LowDrawsTheSceneWithoutSamplesAndHighWithTwoOrMore) {
  eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  world().GetSystem<eng::RenderSystem>().Add(&probe_);
  struct Case {
    int megabytes;
    bool high;
  };
  for (const Case c : {Case{1900, false}, Case{2000, true}, Case{1024, false}}) {
    eng::Device::OverridePlatform(eng::RuntimePlatform::Android);
    eng::Device::OverrideSystemMemorySize(c.megabytes);
    Initialize::SetQualitySettings();
    probe_.samples = -1;
    Frame();
    // A driver may round two samples up to a count it offers; none stays none.
    if (c.high) EXPECT_GE(probe_.samples, 2) << c.megabytes << " MB";
    else EXPECT_EQ(probe_.samples, 0) << c.megabytes << " MB";
    // The interface goes on the window's own picture, which has one sample a pixel.
    GLint window = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &window);
    EXPECT_EQ(window, 0);
  }
}

}  // namespace
