// The template's settings: identity, save file, services, look, light, quality, marketing, UI motion.
//
// Every value is a compiled-in default held in a static field; nothing here is read from a
// file. Only Settings::nowInterstitialTime changes while the game runs.
//
// DesignVersion is the preset of one design edition. DesignSettings (what the UI code reads)
// and AnimationSettings copy their edition-dependent fields from it when they are initialised,
// which for static fields is program start: DesignVersion is declared first so its values are
// in place by then, and a later change to DesignVersion no longer reaches DesignSettings. A
// build that wants another edition changes the preset here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flow/UIEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderSettings.h"

struct Config {
  Config() = delete;

  struct Settings {
    static inline std::string gameTitle = "Quorvel";
    static inline bool multiTouchEnabled = false;
    // Appended as is to the data folder, so it brings its own separator.
    static inline std::string saveDataFileName = "/data.dat";
    // The service keys and the privacy address (MarketingSettings) are per-build settings:
    // a release build passes its own with -DQUORVEL_<NAME>=... (see src/CMakeLists.txt), so
    // no real key is ever committed. Without them the game runs on placeholders of the same form.
    static std::string AFKey;
    static inline std::string AFAppID;  // empty: no app identifier
    static inline bool logEvents = true;
    static std::string AMKey;
    static inline std::uint32_t AMSessionTime = 300;
    // Where the analytics pipeline posts its queued events (an http or https address);
    // empty keeps them in the queue files of the data folder. The command line's
    // --analytics-url sets it.
    static inline std::string analyticsURL;
    static std::string interstitialAdUnitId;
    static std::string bannerAdUnitId;
    static std::string rewardedAdUnitId;
    static std::string AppLovinKey;
    static inline float showInterstitialTime = 40.0f;
    // The running interstitial timer; starts at 0 with every app start.
    static inline float nowInterstitialTime = 0.0f;
  };

  struct GameSettings {
    static inline std::string startCondition = "HOLD TO BUILD";
    static inline bool startConditionActive = true;
    static inline bool coinOn = true;
    // Shortest real time between two haptic pulses.
    static inline float hapticTime = 0.125f;

    struct EndPanel {
      static inline std::string levelName = "LEVEL";
      static inline std::string levelNameBonus = "BONUS";
      static inline std::string endBarTextWin = "COMPLETED";
      static inline std::string endBarTextLose = "FAILED";
      static inline std::string endBarTextBonus = "BONUS";
      static inline UIColors levelEndBarColorWin = UIColors::blue;
      static inline UIColors levelEndBarColorLose = UIColors::grey;
      static inline UIColors levelEndBarColorBonus = UIColors::gold;
    };
  };

  struct DesignVersion {
    static inline Version version = Version::vandor;
    static inline UIShapeDesign uiShapeDesign = UIShapeDesign::round;
    static inline UIColorDesign uiColorDesign = UIColorDesign::inner;
    static inline UIDesignOutline uiOutline = UIDesignOutline::colored;
    static inline UIFont uiFont = UIFont::Valken;
    static inline UIEndPanelDesign uiEndPanelDesign = UIEndPanelDesign::bar;
    static inline StagePointDesign stagePointDesign = StagePointDesign::round;
    // Hue 220 degrees, full saturation, value 0.325.
    static inline eng::Color transparentColor = eng::Color::HSVToRGB(0.6111111f, 1.0f, 0.325f);
    static inline bool animationPopupListActive = true;
    static inline AnimationStyle animationStyle = AnimationStyle::Popup;
    static inline BackgroundColor backgroundColor = BackgroundColor::drittel;
    static inline bool textShadow = false;
    static inline float buttonScaling = 1.0f;
    static inline float sideScaling = 0.0f;
    static inline bool buttonBackground = true;
  };

  struct DesignSettings {
    static inline UIShapeDesign uiShapeDesign = DesignVersion::uiShapeDesign;
    static inline UIColorDesign uiColorDesign = DesignVersion::uiColorDesign;
    static inline UIDesignOutline uiOutline = DesignVersion::uiOutline;
    // Used when uiOutline is custom: pure red.
    static inline eng::Color customUIOutlineColor = eng::Color::HSVToRGB(1.0f, 1.0f, 1.0f);
    static inline UIFont uiFont = DesignVersion::uiFont;
    // Kept opaque; the UI combines it with transparentAlpha.
    static inline eng::Color transparentColor = DesignVersion::transparentColor;
    static inline float transparentAlpha = 0.5f;
    static inline UIEndPanelDesign uiEndPanelDesign = DesignVersion::uiEndPanelDesign;
    static inline StagePointDesign stagePointDesign = DesignVersion::stagePointDesign;
    static inline bool ui3DDesign = false;
    static inline Version version = DesignVersion::version;
    static inline BackgroundColor backgroundColor = DesignVersion::backgroundColor;
    static inline bool textShadow = DesignVersion::textShadow;
    static inline eng::Vector2 shadowOffset{1.5f, -3.0f};
    static inline float buttonScaling = DesignVersion::buttonScaling;
    static inline float sideScaling = DesignVersion::sideScaling;
    static inline bool buttonBackground = DesignVersion::buttonBackground;

    struct Colors {
      // Hue 220 degrees, value 0.5, a little under half opaque.
      static inline eng::Color shadowColor = eng::Color::HSVToRGB(0.6111111f, 1.0f, 0.5f).WithAlpha(0.375f);
    };
  };

  struct LightSettings {
    // The game's cool sky fill: hue 225 degrees, a fifth saturated, value 0.72.
    static inline eng::Color ambientLight = eng::Color::FromHSVDegrees(225, 20, 72);
    static inline eng::AmbientMode ambientMode = eng::AmbientMode::Flat;
    static inline bool searchAllLightsInScene = false;
    static inline eng::Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline float shadowStrength = 0.5f;
    static inline float shadowNormalBias = 0.0f;
    static inline float shadowBias = 0.0f;
    static inline float shadowNearPlane = 0.1f;
  };

  struct QualitySettings {
    static inline int vSyncCount = 0;
    static inline int targetFrameRate = 60;
    static inline float fixedDeltaTime = 0.016666668f;
    // An Android device with less memory than this (in MB) runs at low quality.
    static inline int systemMemorySize = 2000;
  };

  struct MarketingSettings {
    static inline bool requestStoreReview = false;
    static inline int requestStoreReviewAfterLevel = 5;
    static inline std::vector<std::string> localNotification{"17:35", "19:35"};
    static std::string privacyPolicyURL;
    static inline bool showPrivacyPolicy = true;
    static inline std::string privacyPolicyTitle = "Important";
    static inline std::string privacyPolicyContent = "By choosing ACCEPT, I agree with the Terms of Use.";
    static inline std::string privacyPolicyPositive = "ACCEPT";
    static inline std::string privacyPolicyNeutral = "Terms of Use";
  };

  struct AnimationSettings {
    static inline bool animationPopupListActive = DesignVersion::animationPopupListActive;
    static inline AnimationStyle animationStyle = DesignVersion::animationStyle;
    static inline float popupListSpeed = 0.075f;
    static inline float popupSpeed = 7.5f;
    static inline float animationPopupScaleUp = 1.1f;
    static inline float animationPopupScaleDown = 0.875f;
    static inline bool animationFadeInOn = true;
    static inline float fadeInSpeed = 5.0f;
    // Alpha per second of the full-screen scene fade.
    static inline float fadeSceneSpeed = 3.75f;
  };

  struct Developer {
    // The developer tools (phase keys, UI hider, cut, screenshots, icon preview: see
    // flow/DeveloperOnly.h) are in the game scene. The game's --dev option sets it in a window.
    static inline bool tools = false;
    // False: the developer tools switch off every UI image and text not tagged "letenabled".
    static inline bool uiActive = true;
  };
};
