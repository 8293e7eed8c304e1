// The boot component. In every scene that holds one, it waits a moment, then applies the
// light and quality settings; the first one of the process also does the once-only work
// (the game scene's background load, the save file, the services, haptics, consent) and then
// survives every scene load, running the per-frame timers.
#pragma once

#include "platform/core/Behaviour.h"

class Initialize : public eng::Behaviour {
 public:
  enum class Quality { High = 0, Low = 1 };

  // An Initialize has already done the once-per-process work.
  static inline bool scriptExists = false;
  // A haptic pulse may play now; cleared by each pulse, set again by CheckHaptic.
  static inline bool hapticReady = true;
  // Revives granted in the current level (reset at the tap that starts it).
  static inline int cont = 0;
  // Game seconds of the current level's game phase (reset at the tap that starts it).
  static inline float playTime = 0.0f;

  // Real seconds since the last pulse, while the gate is closed.
  float hapticTime = 0.0f;
  // What the player did with the ad now on screen: clicked it, closed the rewarded video
  // before its reward, or earned the reward.
  bool clicked = false;
  bool canceled = false;
  bool watched = false;
  // Failed loads in a row, one count per kind of ad; each sets the next retry's wait.
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

  void Start() override;
  void LateUpdate() override;

  void Init();
  void ExecuteOnlyOnce();
  void ExecuteAlways();
  // The service start-ups, in the order they must come up.
  void LoadSDKs();
  static void SetLightSettings();
  static void SetQualitySettings();
  static Quality GetQuality();

  // The analytics services' start-ups, in the order the boot runs them (InitializeSDKs.cpp).
  // LoadAnalytics points the event pipeline at Config::Settings::analyticsURL, then runs the
  // other four in order.
  static void LoadAnalytics();
  static void LoadFacebookSDK();
  static void LoadGameAnalyticsSDK();
  static void LoadAppsFlyerSDK();
  static void LoadAppMetrica();
  // One step of the haptic gate: reopens it once Config::GameSettings::hapticTime has passed.
  void CheckHaptic();

  // Ads (the definitions are the game's ad services, in src/services/).
  // Starts the ad service; when it is up, sets up interstitials, the banner and rewarded videos.
  void LoadAppLovin();
  void InitializeInterstitialAds();
  void InitializeBannerAds();
  void InitializeRewardedAds();
  // The interstitial pacing: counts game time until the next interstitial may show.
  void CheckInterstitialTime();
  // The wait before the next load after retryAttempt failures in a row: 2, 4, 8, 16, 32,
  // then 64 seconds.
  static float RetryDelay(int retryAttempt);

  // The build index of the boot scene, where every process starts.
  static constexpr int kBootScene = 0;

 private:
  // A closed rewarded video whose reward has not come yet: the reward may still follow.
  void SettleClosedRewarded();
  bool rewardArrived_ = false;
};
