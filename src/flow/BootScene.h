// The boot scene (build index 0): the boot component, the loading screen of every design
// edition with its bar, and the fade. The game scene loads behind it.
#pragma once

namespace content {

inline constexpr int kBootSceneIndex = 0;

// The scene builder: runs inside the scene load's build scope.
void BuildBootScene();

}  // namespace content
