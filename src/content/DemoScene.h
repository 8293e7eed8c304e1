// A scene of our own that shows what the engine draws, until the game's scenes exist: a
// lit track with a staircase and a runner, fog, a sky gradient, particles, world text and
// a UI panel with a rounded button.
#pragma once

namespace content {

void BuildDemoScene();

}  // namespace content
