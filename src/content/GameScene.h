// The game scene (build index 1): the level, the figure and its camera, the light and sky,
// the sound, the canvases with every edition's screens, and the phase flow that runs them.
#pragma once

namespace content {

inline constexpr int kGameSceneIndex = 1;

// The scene builder: runs inside the scene load's build scope.
void BuildGameScene();

// Registers the builder under kGameSceneIndex.
void RegisterGameScene();

}  // namespace content
