// The template's facade: the static operations game code and UI use to reach the framework.
//
// The operations are grouped by subject; each group's definitions live in their own file
// (SAState.cpp: game state, progress, haptics, camera scale; SASave.cpp: the save file and
// progress values; SAEvents.cpp: analytics events; SAAds.cpp: advertisements, with their
// handlers and reports in src/services/; SAPhases.cpp: the game phases, gems and level, and
// the marketing hooks; SAScenes.cpp: scene loading; SAInterface.cpp: colours and stage points).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/device/Haptics.h"
#include "platform/math/Color.h"

struct SA {
  SA() = delete;

  // The framework's inner operations, called by the boot and the phase flow.
  struct Hide {
    Hide() = delete;

    // True exactly during the game phase; survives scene reloads.
    static inline bool isGame = false;

    // Save file.
    // Reads the save file into Values. A missing file keeps the defaults silently; an
    // unreadable one keeps them too, with one warning, and is moved aside (data.dat.bad...)
    // so the next save does not overwrite what may be the player's progress.
    static void Load();
    // Writes Values' saved fields (replacing the file atomically) and applies the sound option
    // to the global volume.
    static void Save();
    // On the first game start of an installation: sends the first-start event and clears
    // Values::firstStart (the next save stores it).
    static void CheckFirstStart();
    static int GetGems();

    // Haptics: whether this device gets pulses at all (set once at boot, by platform).
    static void IsHapticAvailable();
    // Where the save file lives: the data folder followed by Config::Settings::saveDataFileName.
    static std::string SavePath();

    // Marketing hooks of the phase flow. This game asks for no store review and sends no
    // local notifications (Config::MarketingSettings keeps what they would use).
    static void ShowStoreReview();
    static void LocalNotification();
    // Opens the privacy-policy address in the browser (only an http or https address, and
    // only where a browser can show it).
    static void OpenPrivacyPolicy();
    // Asks for consent to the terms when it is switched on and not given yet. The open
    // dialog holds the boot (LoadScript::maxOperation) until ACCEPT; "Terms of Use" opens the
    // address and asks again, and so does a dialog closed without a button.
    static void ShowPrivacyPolicy();
    static bool CheckPrivacyPolicy();
  };

  // Advertisements.
  // Runs its listeners once when a rewarded video grants its reward, then drops them all;
  // a video closed without its reward drops them too.
  static inline eng::Event<> rewardEvent;
  // Runs its listeners once when a rewarded video asked for does not play: none was loaded,
  // or the loaded one failed to display. Dropped, like rewardEvent's, once a video settles.
  static inline eng::Event<> noRewardEvent;
  // Plays the rewarded video when one is loaded (reported available and started); otherwise
  // reports it not available and asks for a load, and the listeners of rewardEvent wait.
  static void ShowReward();
  // The pacing interval has passed: the next ShowInterstitial may show one.
  static inline bool readyToShowIntersitial = false;
  // A banner has loaded and may be shown.
  static inline bool bannerReady = false;
  static void ShowBanner();
  static void HideBanner();
  // Shows an interstitial when the pacing allows one and one is loaded; with the pacing
  // passed and none loaded, reports it not available and asks for a load.
  static void ShowInterstitial();
  // Whether an interstitial is loaded and ready now: the "connection" of the ad reports.
  static bool CheckNet();

  // Game state and progress.
  static bool IsGame();
  static bool IsGame(bool ready);
  // Stores the level progress (0..1) and shows the progress bar.
  static void SetFill(float fill);
  static int GetLevel();
  // "LEVEL 1" for the first level.
  static std::string GetLevelText();
  // One haptic pulse, unless haptics are unavailable, switched off by the player, or the last
  // pulse played less than Config::GameSettings::hapticTime of real time ago (then dropped).
  static void PlayHaptic(eng::HapticPattern hapticType);
  // Scale of the camera offset: greater than 1 on screens more than twice as tall as wide.
  static float CameraScale();
  // The same rule for a given camera aspect (width / height) and screen size in pixels.
  static float CameraScale(float aspect, int screenWidth, int screenHeight);
  // Whether the game is running rather than being edited; there is no editor, so always.
  static bool isPlayMode();

  // Analytics (Facebook events).
  enum class EventType { LevelFinish = 0, FirstTimeStart = 1 };
  static void SendEvents(EventType eventType, int level);
  // Analytics (AppMetrica events): the level start at the tap that starts a run, the finish
  // when the player leaves the end panel. Each is sent at once and followed by a save.
  static void Appmetrica_level_start();
  static void Appmetrica_level_finish(const std::string& result, int time, int progress);
  // The ad reports (ad type, result, placement), each sent at once.
  static void Appmetrica_video_ads_available(const std::string& str, const std::string& result,
                                             const std::string& placement);
  static void Appmetrica_video_ads_started(const std::string& str, const std::string& result,
                                           const std::string& placement);
  static void Appmetrica_video_ads_watch(const std::string& str, const std::string& result,
                                         const std::string& placement);

  // Game phases, gems and level.
  // The tap that starts a run: the game screen, the first-start event, the game phase on.
  static void StartGame();
  // Ends the run: the game phase off, the outcome stored and reported. The win or lose panel
  // follows after delay seconds of real time; a win first adds the gems and the level.
  static void End(bool levelWin, float delay);
  // Adds to the player's gems, refreshes the gem counter and saves.
  static void AddGems(int amount);
  // Moves on to the next level and saves.
  static void AddLevel();

  // Colours: color with its alpha replaced; and the colour of hue h in degrees, saturation s,
  // value v and alpha a in percent.
  static eng::Color GetColor(eng::Color color, float alpha);
  static eng::Color GetColor(float h, float s, float v, float alpha);
  // Stage points: a row of stagesCount new points, popping in one by one; and lighting the
  // next unlit one (a warning when none is left).
  static void Stages(int stagesCount);
  static void ActivateNextStage();

  // Scenes: covers the screen with the scene's fade, then loads the scene of that build index
  // (-1: the active one). With an action, the action runs instead of the load once the screen
  // is covered. Ignored while an earlier change is covering the screen.
  static void LoadScene(int scene, std::function<void()> action = {});
};
