// The autopilot: plays the game as a person would, through the same pointer events a finger
// makes. It taps beside the buttons to start, holds to build when a wall or a gap is ahead
// and bricks are carried, lets go once it is safe to come down, climbs the end blocks with
// what is left, and presses continue or retry on the end panels (and, on a level it has lost
// before, the revive when a video is offered). An ad on screen it closes once the close button
// shows, after letting a video it chose to watch for the revive play to its end.
//
// A dialog on screen (the consent at the first start) comes first: it presses its positive
// button.
//
// It looks at the world the way the figure meets it: rays along the path for walls, rays down
// ahead for ground, all against the solid colliders of the level.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Vector.h"

namespace eng {
class GameObject;
}
class GameScript;
class ObstacleRotate;

namespace content {

class Autopilot {
 public:
  // Runs after each frame and queues the input for the next one.
  void Step();

  // A person's pause before acting on what appears, in real seconds.
  float lookTime = 0.6f;

  // What the figure's situation asks for now: hold the finger down or not.
  bool WantsToHold() const;

 private:
  // An ad on screen: waits for its close button and presses it. True while one is up.
  bool PlayAd();
  void PlayMenu(double now);
  void PlayRun();
  void PlayPanel(double now, eng::GameObject* panel);
  void PlayAlert(double now, eng::GameObject* alert);
  // Down now, up after the next frame.
  void Tap(eng::Vector2 screen);
  void Press(eng::Vector2 screen);
  void Release();

  // Refs, not pointers: a reloaded scene's objects may take the old ones' addresses.
  eng::Ref<GameScript> scene_;
  std::vector<eng::Ref<ObstacleRotate>> rotators_;
  bool rotatorsFound_ = false;
  double sceneSince_ = 0.0;
  eng::Ref<eng::GameObject> panel_;
  double panelSince_ = 0.0;
  eng::Ref<eng::GameObject> alert_;
  double alertSince_ = 0.0;
  int lostLevel_ = -1;
  int lossesHere_ = 0;
  float closeSeenFor_ = -1.0f;  // real seconds the ad's close button has been up
  bool holding_ = false;
  bool tapUpPending_ = false;
  eng::Vector2 pointer_;
};

// A point of the screen over no UI element, near the middle, or false when the screen is
// covered.
bool FreeScreenPoint(eng::Vector2& out);
// The centre of the named button inside root, if it is shown and the pointer would reach it
// there.
bool ButtonCentre(eng::GameObject* root, const char* name, eng::Vector2& out);

}  // namespace content
