// The game scene's canvases: the sky behind the world, and the level, coins, menu, game and
// settings canvases the phase flow switches, with the screens of the edition in force on them.
#pragma once

#include "content/Panels.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng
class GameScript;

namespace content {

struct GameCanvases {
  eng::GameObject* menu = nullptr;
  eng::GameObject* game = nullptr;
  eng::GameObject* level = nullptr;
  eng::GameObject* coins = nullptr;
  eng::GameObject* settings = nullptr;
  // The chosen edition's win panel figures, for the level to fill in.
  WinTexts winTexts;
  // The revive countdown, for the figure to start.
  eng::GameObject* countdown = nullptr;
  // Where the chosen edition's in-game objects go (the fever bar).
  eng::Transform* inGame = nullptr;
};

// The sky gradient, drawn through the camera behind everything else.
void BuildSkyBackdrop(eng::Camera* camera);

// Builds the design resources and every canvas, and hands the phase flow its edition sets:
// the edition in force, and how to build another's should the edition change.
GameCanvases BuildCanvases(GameScript* gameScript);

}  // namespace content
