// The boot through its scene: the hold counter, the consent dialog, the background load, the
// redirect into the boot scene, and the quality level by device.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "FlowFixture.h"
#include "flow/SceneFade.h"
#include "flow/Fade.h"
#include "flow/FixDepthForAndroid.h"
#include "flow/Initialize.h"
#include "flow/LoadScript.h"
#include "flow/SaveFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/AlertDialog.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

namespace test {
namespace {

// A boot scene as the game has it (boot component, loader, fade) and a game scene that only
// counts its builds; the game scene holds a fade of its own unless told not to.
class BootSequence : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    eng::SceneManager::Register(0, "Boot", [] {
      content::BuildSceneFade();
      eng::GameObject::Create("Initialize")->AddComponent<Initialize>();
      eng::GameObject::Create("Loader")->AddComponent<LoadScript>();
    });
    eng::SceneManager::Register(1, "Game", [this] {
      ++gameBuilds;
      eng::GameObject::Create("Initialize")->AddComponent<Initialize>();
      if (gameFade) content::BuildSceneFade();
    });
  }
  void TearDown() override {
    eng::SceneManager::ClearRegistry();
    FlowTest::TearDown();
  }

  eng::ScriptedAlertPresenter& Dialogs() { return world().GetSystem<eng::AlertSystem>().Script(); }
  void Accept() { alerts->Answer(eng::AlertButton::Positive); }
  int Active() const { return eng::SceneManager::activeSceneBuildIndex(); }
  void WriteSave(bool consent) { WriteBytes(SavePath(), SaveFormat::Serialize({consent, 0, false, true, 0, false, 0})); }
  StandardAssets::Data ReadSave() {
    StandardAssets::Data saved;
    std::string error;
    EXPECT_TRUE(SaveFormat::Deserialize(ReadBytes(SavePath()), saved, error)) << error;
    return saved;
  }
  // Steps until the boot's pause is over and its once-only work is done.
  void PastThePause() { ASSERT_TRUE(StepUntil([] { return Initialize::scriptExists; }, 30)); }

  int gameBuilds = 0;
  bool gameFade = true;
  eng::ScriptedAlertPresenter* alerts = nullptr;
};

TEST_F(BootSequence, WithTheDialogTheCounterRunsTheSequenceStepByStep) {
  gameFade = false;  // the last step is the boot fade's own end
  alerts = &Dialogs();
  world().LoadSceneNow(0);
  EXPECT_EQ(LoadScript::maxOperation, 1) << "the boot fade-in started";
  PastThePause();
  // Raised by the once-only work (2) and the dialog (3), lowered as the work ends.
  EXPECT_EQ(LoadScript::maxOperation, 2);
  Step();  // the dialog comes up between frames
  ASSERT_EQ(alerts->shown.size(), 1u);
  ASSERT_TRUE(StepUntil([] { return !Fade::scr->animate; }, 30));
  EXPECT_EQ(LoadScript::maxOperation, 1) << "fade-in done";

  // The load has long reached 0.9, but the open dialog holds the game scene back.
  Step(60);
  EXPECT_GE(LoadScript::loadProgress, 1.0f);
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(gameBuilds, 0);

  // ACCEPT lowers it to 0 between frames; the loader sees that in the same frame and the
  // fade-out raises it again.
  Accept();
  Step();
  EXPECT_TRUE(Values::privacyPolicyAccepted);
  EXPECT_EQ(LoadScript::maxOperation, 1) << "fade-out started";
  EXPECT_TRUE(Fade::scr->covering());
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 30));
  EXPECT_EQ(LoadScript::maxOperation, -1) << "activated, then the boot fade destroyed with its scene";
  EXPECT_EQ(gameBuilds, 1);
}

TEST_F(BootSequence, WithoutADialogTheGameSceneComesInRightAfterTheBootFadeIn) {
  WriteSave(true);
  alerts = &Dialogs();
  world().LoadSceneNow(0);
  Fade* bootFade = Fade::scr;
  ASSERT_TRUE(StepUntil([bootFade] { return bootFade->covering(); }, 30));
  EXPECT_TRUE(alerts->shown.empty());
  // The load stood at 0.9 long before: the fade-out starts in the frame the fade-in ends.
  EXPECT_EQ(eng::Time::frameCount, 16);
  // Sixteen frames to opaque; the opaque picture is shown, and the change comes in the next.
  Step(16);
  EXPECT_EQ(bootFade->alpha, 1.0f);
  EXPECT_EQ(Active(), 0);
  Step();
  EXPECT_EQ(Active(), 1);
  ASSERT_NE(Fade::scr, nullptr);
  EXPECT_FALSE(Fade::scr->covering());
  EXPECT_EQ(Fade::scr->alpha, 1.0f);
}

TEST_F(BootSequence, AcceptSavesTheConsentAndTheNextStartAsksNoMore) {
  alerts = &Dialogs();
  alerts->script = {eng::AlertButton::Positive};
  world().LoadSceneNow(0);
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 120));
  EXPECT_TRUE(ReadSave().privacyPolicyAccepted);
  EXPECT_EQ(alerts->shown.size(), 1u);
  EXPECT_EQ(alerts->shown[0].title, "Important");
  EXPECT_EQ(alerts->shown[0].message, "By choosing ACCEPT, I agree with the Terms of Use.");
  EXPECT_EQ(alerts->shown[0].positiveLabel, "ACCEPT");
  EXPECT_EQ(alerts->shown[0].neutralLabel, "Terms of Use");

  // The next process: what it knows comes from the file.
  defaultValues.Restore();
  ResetBoot();
  world().LoadSceneNow(0);
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 120));
  EXPECT_EQ(alerts->shown.size(), 1u);
}

TEST_F(BootSequence, TermsOfUseOpensTheAddressAndAsksAgainWhileTheBootWaits) {
  std::vector<std::string> opened;
  eng::Device::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  alerts = &Dialogs();
  alerts->script = {eng::AlertButton::Neutral};
  world().LoadSceneNow(0);
  PastThePause();
  Step(60);
  EXPECT_EQ(opened, std::vector<std::string>{Config::MarketingSettings::privacyPolicyURL});
  EXPECT_EQ(alerts->shown.size(), 2u);
  EXPECT_EQ(Active(), 0);
  EXPECT_FALSE(Values::privacyPolicyAccepted);

  Accept();
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 60));
  EXPECT_TRUE(Values::privacyPolicyAccepted);
}

TEST_F(BootSequence, ADialogClosedWithoutAButtonIsShownAgain) {
  alerts = &Dialogs();
  alerts->script = {eng::AlertButton::None, eng::AlertButton::None};
  world().LoadSceneNow(0);
  PastThePause();
  Step(60);
  EXPECT_EQ(alerts->shown.size(), 3u);
  EXPECT_EQ(Active(), 0);
  Accept();
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 60));
}

TEST_F(BootSequence, SwitchedOffTheDialogNeverShowsAndTheConsentStaysFalseInTheFile) {
  Config::MarketingSettings::showPrivacyPolicy = false;
  alerts = &Dialogs();
  world().LoadSceneNow(0);
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 120));
  EXPECT_TRUE(alerts->shown.empty());
  EXPECT_FALSE(ReadSave().privacyPolicyAccepted);
}

TEST_F(BootSequence, StartedInTheGameSceneTheProcessBootsThroughSceneZero) {
  WriteSave(true);
  world().LoadSceneNow(1);
  ASSERT_TRUE(StepUntil([this] { return Active() == 0; }, 30));
  EXPECT_FALSE(Initialize::scriptExists) << "the redirect does none of the boot's work";
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 120));
  EXPECT_EQ(gameBuilds, 2);
  // The game scene's own boot component gives way to the one that booted.
  Step(10);
  EXPECT_EQ(world().FindObjectsOfType<Initialize>().size(), 1u);
}

TEST_F(BootSequence, QualityFollowsTheDeviceMemoryOnAndroidOnly) {
  struct Case {
    eng::RuntimePlatform platform;
    int megabytes;
    Initialize::Quality quality;
  };
  const Case cases[] = {
      {eng::RuntimePlatform::Android, 1900, Initialize::Quality::Low},
      {eng::RuntimePlatform::Android, 2000, Initialize::Quality::High},
      {eng::RuntimePlatform::Android, 1999, Initialize::Quality::Low},
      {eng::RuntimePlatform::LinuxPlayer, 512, Initialize::Quality::High},
      {eng::RuntimePlatform::IPhonePlayer, 512, Initialize::Quality::High},
  };
  for (const Case& c : cases) {
    eng::Device::OverridePlatform(c.platform);
    eng::Device::OverrideSystemMemorySize(c.megabytes);
    EXPECT_EQ(Initialize::GetQuality(), c.quality) << c.megabytes;
    Initialize::SetQualitySettings();
    const bool low = c.quality == Initialize::Quality::Low;
    EXPECT_EQ(eng::QualitySettings::antiAliasing, low ? 0 : 2);
    EXPECT_EQ(eng::QualitySettings::shadowResolution, low ? eng::ShadowResolution::Low : eng::ShadowResolution::High);
  }
  EXPECT_EQ(eng::Application::targetFrameRate, 60);
  EXPECT_EQ(eng::QualitySettings::vSyncCount, 0);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime, 1.0f / 60.0f);
  EXPECT_EQ(eng::RenderSettings::shadowDistance, 100.0f);
  eng::QualitySettings::antiAliasing = 2;
  eng::QualitySettings::shadowResolution = eng::ShadowResolution::High;
  eng::RenderSettings::Reset();
}

TEST_F(BootSequence, EveryBootComponentAppliesTheLightSettingsToItsScene) {
  WriteSave(true);
  const eng::Color ambient = Config::LightSettings::ambientLight;
  Config::LightSettings::ambientLight = {0.2f, 0.3f, 0.4f, 1.0f};
  world().LoadSceneNow(0);
  ASSERT_TRUE(StepUntil([this] { return Active() == 1; }, 120));
  eng::RenderSettings::ambientLight = eng::Color::black();
  // The game scene's boot component removes itself, but lights its scene first.
  Step(10);
  EXPECT_EQ(eng::RenderSettings::ambientLight, (eng::Color{0.2f, 0.3f, 0.4f, 1.0f}));
  Config::LightSettings::ambientLight = ambient;
  eng::RenderSettings::Reset();
}

// With searchAllLightsInScene, every light of the scene, switched on or not, takes all five
// of the settings' light values; without it the lights keep their own.
TEST_F(BootSequence, SearchingAllLightsGivesEachTheSettingsLightValues) {
  using LS = Config::LightSettings;
  auto Values = [](const eng::Light& l) {
    return std::tuple{l.color, l.shadowStrength, l.shadowNormalBias, l.shadowBias, l.shadowNearPlane};
  };
  const auto saved = std::tuple{LS::searchAllLightsInScene, LS::lightColor, LS::shadowStrength, LS::shadowNormalBias,
                                LS::shadowBias, LS::shadowNearPlane};
  LS::lightColor = {1.0f, 0.9f, 0.8f, 1.0f};
  LS::shadowStrength = 0.25f;
  LS::shadowNormalBias = 0.4f;
  LS::shadowBias = 0.05f;
  LS::shadowNearPlane = 0.2f;
  for (bool search : {false, true}) {
    SCOPED_TRACE(search ? "searching" : "not searching");
    LS::searchAllLightsInScene = search;
    std::vector<eng::Light*> lights;
    for (bool on : {true, false}) {
      eng::GameObject* go = eng::GameObject::Create("Light");
      lights.push_back(go->AddComponent<eng::Light>());
      go->SetActive(on);
    }
    const auto own = Values(*lights[0]);
    Initialize::SetLightSettings();
    const auto settings = std::tuple{LS::lightColor, LS::shadowStrength, LS::shadowNormalBias, LS::shadowBias,
                                     LS::shadowNearPlane};
    for (eng::Light* light : lights) EXPECT_TRUE(Values(*light) == (search ? settings : own));
    for (eng::Light* light : lights) world().DestroyImmediate(light->gameObject());
  }
  std::tie(LS::searchAllLightsInScene, LS::lightColor, LS::shadowStrength, LS::shadowNormalBias, LS::shadowBias,
           LS::shadowNearPlane) = saved;
  eng::RenderSettings::Reset();
}

TEST_F(BootSequence, TheDepthFixAddsTheDepthRequestAndKeepsTheCamerasOthers) {
  eng::GameObject* go = eng::GameObject::Create("Camera");
  auto* camera = go->AddComponent<eng::Camera>();
  camera->depthTextureMode = eng::DepthTextureDepthNormals;
  go->AddComponent<FixDepthForAndroid>();
  EXPECT_EQ(camera->depthTextureMode, eng::DepthTextureDepth | eng::DepthTextureDepthNormals);
}

}  // namespace
}  // namespace test
