// The hopper's game scene and what it gives the template: its hooks, its settings, and the
// picture on its loading screens.
#pragma once

namespace hopper {

// The names of the end panels' buttons, which the autopilot and the tests press.
inline constexpr const char* kNextButton = "Next";
inline constexpr const char* kRetryButton = "Retry";
inline constexpr const char* kContinueButton = "Continue";

// The title, the start hint, the light, and GameHooks filled in with the run's scripts. Call
// before the first scene is built.
void UseOnTemplate();

// The scene builder (build index 1): the ground, the block, the crates, the camera and light,
// the canvases the phase flow switches, and the fade.
void BuildGameScene();

}  // namespace hopper
