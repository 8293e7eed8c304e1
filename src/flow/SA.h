// The template's facade: the static operations game code and UI use to reach the framework.
//
// The operations are grouped by subject; each group's definitions live in their own file
// (SAState.cpp: game state, progress, haptics, camera scale; SASave.cpp: the save file and
// progress values; SAEvents.cpp: analytics events).
#pragma once

#include <string>

#include "platform/device/Haptics.h"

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
  };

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
};
