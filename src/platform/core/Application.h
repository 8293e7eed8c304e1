// What the running application knows of itself: data folder, version, platform kind.
#pragma once

#include <string>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  // The persistent per-user data folder (no trailing slash); the app sets it at start-up.
  static inline std::string persistentDataPath = ".";
  // The build's version, from the project definition.
  static inline std::string version = QUORVEL_VERSION;
  static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  // Frames a second a window runs at, sleeping out the rest of each frame; 0 or less runs as
  // fast as it can. The game's quality settings set it at start-up.
  static inline int targetFrameRate = -1;
  // Set when the app is asked to quit; the frame loop stops after the current frame.
  static inline bool quitRequested = false;
  // The app is hidden or minimised (on a phone: sent to the background); the video backend
  // keeps it up to date.
  static inline bool inBackground = false;

  static void Quit() { quitRequested = true; }
};

}  // namespace eng
