// The line under the revive button. It offers the video; when a press brings no video (none
// was ready, or the one loaded failed to show), it says so for a moment, so the press is
// answered at once. The button stays usable: a new video was asked for, and the next press
// may find one.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

class NoVideoNote : public eng::Behaviour {
 public:
  eng::Text* text = nullptr;
  std::string offer = "WATCH A VIDEO, KEEP GOING";
  std::string none = "NO VIDEO AVAILABLE RIGHT NOW";
  // Real seconds the "no video" line stays.
  float showSeconds = 2.5f;

  void OnEnable() override;
  // Called by the revive button before it asks for the video.
  void RevivePressed();

 private:
  void SayNone();
  int shown_ = 0;  // counts the "no video" lines; only the latest one's wait puts the offer back
};
