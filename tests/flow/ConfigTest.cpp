// The template settings' defaults, and how the design settings follow the edition preset.
#include <gtest/gtest.h>

#include <cctype>

#include "flow/Config.h"

namespace {

using eng::Color;

// Compares the compiled-in settings with literal values, reading the static fields directly
// without a fixture or a world. A default changed in the configuration therefore has to be changed
// here as well. Values flow one way: the preset in DesignVersion is copied into DesignSettings and
// AnimationSettings. Service keys are checked by length and alphabet, not by content. The statics
// last for the whole process, so a test that writes to one has to put it back.
TEST(Config, DefaultDesignIsTheVandorEditionWithValkenTextsWithoutShadow) {
  EXPECT_EQ(Config::DesignSettings::version, Version::vandor);
  EXPECT_EQ(Config::DesignSettings::uiFont, UIFont::Valken);
  EXPECT_EQ(Config::DesignSettings::uiEndPanelDesign, UIEndPanelDesign::bar);
  EXPECT_FALSE(Config::DesignSettings::textShadow);
  EXPECT_EQ(Config::DesignSettings::uiShapeDesign, UIShapeDesign::round);
  EXPECT_EQ(Config::DesignSettings::uiColorDesign, UIColorDesign::inner);
  EXPECT_EQ(Config::DesignSettings::uiOutline, UIDesignOutline::colored);
  EXPECT_EQ(Config::DesignSettings::stagePointDesign, StagePointDesign::round);
  EXPECT_EQ(Config::DesignSettings::backgroundColor, BackgroundColor::drittel);
  EXPECT_FALSE(Config::DesignSettings::ui3DDesign);
  EXPECT_FLOAT_EQ(Config::DesignSettings::buttonScaling, 1.0f);
  EXPECT_FLOAT_EQ(Config::DesignSettings::sideScaling, 0.0f);
  EXPECT_TRUE(Config::DesignSettings::buttonBackground);
  EXPECT_FLOAT_EQ(Config::DesignSettings::shadowOffset.x, 1.5f);
  EXPECT_FLOAT_EQ(Config::DesignSettings::shadowOffset.y, -3.0f);
  EXPECT_EQ(Config::DesignSettings::customUIOutlineColor, Color(1, 0, 0, 1));
}

TEST(Config, ColoursComeFromTheirHsvDefinitions) {
  // Hue 220 degrees at full saturation: no red, a third of the value in green, all of it in blue.
  EXPECT_EQ(Config::DesignVersion::transparentColor, Color(0, 0.325f / 3, 0.325f, 1));
  EXPECT_EQ(Config::DesignSettings::transparentColor, Config::DesignVersion::transparentColor);
  // Opaque colour, separate alpha: the UI combines the two.
  EXPECT_FLOAT_EQ(Config::DesignSettings::transparentColor.a, 1.0f);
  EXPECT_FLOAT_EQ(Config::DesignSettings::transparentAlpha, 0.5f);
  EXPECT_EQ(Config::DesignSettings::Colors::shadowColor, Color(0, 0.5f / 3, 0.5f, 0.375f));
  // The game's cool sky fill, hue 225 degrees, saturation 20 %, value 72 %: blue at the value,
  // red a fifth under it, green three quarters of the way from blue down to red.
  const Color ambient = Config::LightSettings::ambientLight;
  EXPECT_NEAR(ambient.r, 0.576f, 1e-5f);
  EXPECT_NEAR(ambient.g, 0.612f, 1e-5f);
  EXPECT_NEAR(ambient.b, 0.72f, 1e-5f);
  EXPECT_FLOAT_EQ(ambient.a, 1.0f);
  EXPECT_EQ(Config::LightSettings::lightColor, Color(1, 1, 1, 1));
}

// The design settings copy the preset once, when they come into being; a preset changed at
// run time does not reach what the UI reads.
TEST(Config, DesignSettingsKeepTheirCopyOfThePreset) {
  // Taken from the settings rather than the preset, so the test compares each copy with itself and
  // does not depend on which edition is the default.
  const Version before = Config::DesignSettings::version;
  const UIFont fontBefore = Config::DesignSettings::uiFont;
  const AnimationStyle styleBefore = Config::AnimationSettings::animationStyle;
  // Each new value differs from the default, so a setting that read the preset live would fail the
  // checks below.
  Config::DesignVersion::version = Version::zephra;
  Config::DesignVersion::uiFont = UIFont::Titan;
  Config::DesignVersion::animationStyle = AnimationStyle::Fade;
  EXPECT_EQ(Config::DesignSettings::version, before);
  EXPECT_EQ(Config::DesignSettings::uiFont, fontBefore);
  EXPECT_EQ(Config::AnimationSettings::animationStyle, styleBefore);
  // The preset is process-wide and is put back by hand. The checks above are EXPECT rather than
  // ASSERT, so a failed one still lets the test reach these lines.
  Config::DesignVersion::version = Version::vandor;
  Config::DesignVersion::uiFont = UIFont::Valken;
  Config::DesignVersion::animationStyle = AnimationStyle::Popup;
}

TEST(Config, SettingsAndGameTextsDefaults) {
  EXPECT_EQ(Config::Settings::gameTitle, "Quorvel");
  EXPECT_FALSE(Config::Settings::multiTouchEnabled);
  EXPECT_TRUE(Config::Settings::logEvents);
  EXPECT_TRUE(Config::Settings::AFAppID.empty());
  EXPECT_EQ(Config::Settings::AMSessionTime, 300u);
  EXPECT_FLOAT_EQ(Config::Settings::showInterstitialTime, 40.0f);
  EXPECT_FLOAT_EQ(Config::Settings::nowInterstitialTime, 0.0f);

  EXPECT_EQ(Config::GameSettings::startCondition, "HOLD TO BUILD");
  EXPECT_TRUE(Config::GameSettings::startConditionActive);
  EXPECT_TRUE(Config::GameSettings::coinOn);
  // BootTest counts frames against this value: seven at 60 per second are 0.117 s, eight are 0.133
  // s. A new spacing needs new step counts there.
  EXPECT_FLOAT_EQ(Config::GameSettings::hapticTime, 0.125f);
  EXPECT_EQ(Config::GameSettings::EndPanel::levelName, "LEVEL");
  EXPECT_EQ(Config::GameSettings::EndPanel::levelNameBonus, "BONUS");
  EXPECT_EQ(Config::GameSettings::EndPanel::endBarTextWin, "COMPLETED");
  EXPECT_EQ(Config::GameSettings::EndPanel::endBarTextLose, "FAILED");
  EXPECT_EQ(Config::GameSettings::EndPanel::endBarTextBonus, "BONUS");
  EXPECT_EQ(Config::GameSettings::EndPanel::levelEndBarColorWin, UIColors::blue);
  EXPECT_EQ(Config::GameSettings::EndPanel::levelEndBarColorLose, UIColors::grey);
  EXPECT_EQ(Config::GameSettings::EndPanel::levelEndBarColorBonus, UIColors::gold);
}

// Each build fills in its own keys; what is compiled in must at least have the services' form.
TEST(Config, ServiceKeysHaveTheFormTheServicesExpect) {
  // An empty string passes with any predicate, so the length of each key is checked too. The bytes
  // are taken as unsigned char because the cctype functions are undefined for most negative
  // values.
  auto all = [](const std::string& s, auto pred) {
    for (unsigned char c : s)
      if (!pred(c)) return false;
    return true;
  };
  auto lowerHex = [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); };
  EXPECT_EQ(Config::Settings::AFKey.size(), 22u);
  EXPECT_TRUE(all(Config::Settings::AFKey, [](unsigned char c) { return std::isalnum(c) != 0; }));
  const std::string& am = Config::Settings::AMKey;
  // ASSERT ends the test on a wrong length, since the loop below indexes up to 23. The 36
  // characters are 32 hex digits and 4 hyphens, in groups of 8, 4, 4, 4 and 12.
  ASSERT_EQ(am.size(), 36u);
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(am[i], '-');
  std::string amDigits = am;
  std::erase(amDigits, '-');
  EXPECT_TRUE(all(amDigits, lowerHex));
  for (const std::string* id : {&Config::Settings::interstitialAdUnitId, &Config::Settings::bannerAdUnitId,
                                &Config::Settings::rewardedAdUnitId}) {
    EXPECT_EQ(id->size(), 16u);
    EXPECT_TRUE(all(*id, lowerHex));
  }
  EXPECT_EQ(Config::Settings::AppLovinKey.size(), 86u);
  EXPECT_TRUE(all(Config::Settings::AppLovinKey,
                  [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; }));
  // With start position 0, rfind can match only at the front: it returns 0 for the prefix and npos
  // for anything else.
  EXPECT_EQ(Config::MarketingSettings::privacyPolicyURL.rfind("https://", 0), 0u);
}

TEST(Config, LightQualityMarketingAnimationAndDeveloperDefaults) {
  EXPECT_FALSE(Config::LightSettings::searchAllLightsInScene);
  EXPECT_FLOAT_EQ(Config::LightSettings::shadowStrength, 0.5f);
  EXPECT_FLOAT_EQ(Config::LightSettings::shadowNormalBias, 0.0f);
  EXPECT_FLOAT_EQ(Config::LightSettings::shadowBias, 0.0f);
  EXPECT_FLOAT_EQ(Config::LightSettings::shadowNearPlane, 0.1f);

  EXPECT_EQ(Config::QualitySettings::vSyncCount, 0);
  EXPECT_EQ(Config::QualitySettings::targetFrameRate, 60);
  EXPECT_FLOAT_EQ(Config::QualitySettings::fixedDeltaTime, 1.0f / 60.0f);
  // The boundary itself counts as enough memory: on Android, BootSequenceTest expects low quality
  // at 1999 and high at 2000.
  EXPECT_EQ(Config::QualitySettings::systemMemorySize, 2000);

  EXPECT_FALSE(Config::MarketingSettings::requestStoreReview);
  EXPECT_EQ(Config::MarketingSettings::requestStoreReviewAfterLevel, 5);
  EXPECT_EQ(Config::MarketingSettings::localNotification, (std::vector<std::string>{"17:35", "19:35"}));
  EXPECT_TRUE(Config::MarketingSettings::showPrivacyPolicy);
  EXPECT_EQ(Config::MarketingSettings::privacyPolicyTitle, "Important");
  EXPECT_EQ(Config::MarketingSettings::privacyPolicyContent, "By choosing ACCEPT, I agree with the Terms of Use.");
  EXPECT_EQ(Config::MarketingSettings::privacyPolicyPositive, "ACCEPT");
  EXPECT_EQ(Config::MarketingSettings::privacyPolicyNeutral, "Terms of Use");

  EXPECT_TRUE(Config::AnimationSettings::animationPopupListActive);
  EXPECT_EQ(Config::AnimationSettings::animationStyle, AnimationStyle::Popup);
  EXPECT_FLOAT_EQ(Config::AnimationSettings::popupListSpeed, 0.075f);
  EXPECT_FLOAT_EQ(Config::AnimationSettings::popupSpeed, 7.5f);
  EXPECT_FLOAT_EQ(Config::AnimationSettings::animationPopupScaleUp, 1.1f);
  EXPECT_FLOAT_EQ(Config::AnimationSettings::animationPopupScaleDown, 0.875f);
  EXPECT_TRUE(Config::AnimationSettings::animationFadeInOn);
  EXPECT_FLOAT_EQ(Config::AnimationSettings::fadeInSpeed, 5.0f);
  // At 3.75 per second a scene fade takes 1 / 3.75 = 0.267 s, or 16 frames at 60 per second, the
  // count BootSequenceTest steps through.
  EXPECT_FLOAT_EQ(Config::AnimationSettings::fadeSceneSpeed, 3.75f);

  // DeveloperToolsTest switches this off, and its TearDown switches it on again, so the default
  // also holds when both run in one process.
  EXPECT_TRUE(Config::Developer::uiActive);
}

}  // namespace
