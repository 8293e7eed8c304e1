// The game scene (build index 1): the level, the figure and its camera, the light and sky,
// the sound, the canvases with every edition's screens, and the phase flow that runs them.
#pragma once

namespace content {

inline constexpr int kGameSceneIndex = 1;

// The scene builder: runs inside the scene load's build scope.
void BuildGameScene();

// Registers the builder under kGameSceneIndex.
void RegisterGameScene();

// This game's light in the template's light settings, which the boot component applies to
// every scene: a cool ambient that matches the sky. Once per process, before the first scene.
void UseGameLight();

}  // namespace content
