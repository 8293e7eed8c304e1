// Store pictures: P pauses and resumes the game, S writes a numbered screenshot of the frame.
//
// Pictures go to <data folder>/SA/Screenshots/<game title>_<n>.png, the folder made when
// missing; n counts up from the last number used past any file already there, so no picture
// is ever written over. (The pause is on P, not F: F starts the run, see DeveloperOnly.h.)
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class SA_Screenshots : public eng::Behaviour {
 public:
  // The next number to try.
  static inline int s = 0;
  // An instance is already kept across loads.
  static inline bool bl_exists = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Time stands still if it ran at normal speed; otherwise it runs at normal speed again.
  static void TogglePause();
  // Asks for a screenshot under the first free name and returns that name (empty when the
  // folder cannot be made).
  static std::string Capture();
  static std::string Folder();

 private:
  bool kept_ = false;
};
