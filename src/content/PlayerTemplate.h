// The player's objects in the game scene: the object the path follower moves, the figure
// under it with its body, rig, carry points, magnet reach and effects, and the game camera
// riding along with its presets. Also the fever bar the game canvas shows.
#pragma once

#include <vector>

#include "player/CameraScript.h"

class PlayerScript;
class StickmanScript;

namespace eng {
class Animator;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class SplineFollower;
class Transform;
}  // namespace eng

namespace content {

// What the rest of the game scene needs from the player's objects.
struct PlayerObjects {
  eng::SplineFollower* follower = nullptr;  // standing still until the run starts
  PlayerScript* player = nullptr;
  StickmanScript* stickman = nullptr;
  eng::Transform* backPack = nullptr;  // where the carried bricks stack (on the back)...
  eng::Transform* hand = nullptr;      // ...or in the hands
  eng::Camera* camera = nullptr;       // the game camera, tagged "MainCamera"
};

// The follower, the figure on it and the camera, built and woken together. The figure stands
// on the path's start; the level (content::CreateLevel) gets follower, player, backPack and
// hand through its LevelRefs.
PlayerObjects CreatePlayer();

// The camera presets, tuned for 9:16 screens (taller screens lengthen the offset): behind
// the figure and to its right, high enough to see over the carried stack and the path ahead.
std::vector<CameraScript::CameraSettings> CameraPresets();

// The fever bar: a round meter that fills with the fever charge and runs down while magnet
// power lasts. Built inactive-looking (fully transparent) at the canvas position given.
struct FeverBar {
  eng::GameObject* root = nullptr;
  eng::Image* fill = nullptr;          // PlayerScript::feverUI
  eng::CanvasGroup* group = nullptr;   // PlayerScript::cgFever
  eng::Animator* animator = nullptr;   // PlayerScript::animFever, with the bool "Fever"
};
FeverBar BuildFeverBar(eng::Transform* canvas);

// Hands the figure the parts of the game canvas it drives. The canvases are built after the
// player, so this comes last; any of them may be null in a scene that lacks it.
struct PlayerScene {
  static void Wire(PlayerScript* player, eng::Image* feverUI, eng::CanvasGroup* cgFever, eng::Animator* animFever,
                   eng::GameObject* objCountdown);
  static void Wire(PlayerScript* player, const FeverBar& bar, eng::GameObject* objCountdown) {
    Wire(player, bar.fill, bar.group, bar.animator, objCountdown);
  }
};

}  // namespace content
