// The stair-runner's side of the phase flow's hooks: the game manager starts the run, the
// figure is revived, the level catalogue is counted and the gem counter refreshed; the loading
// screens show a staircase.
#pragma once

namespace content {

// Fills in GameHooks for this game. Every scene builder of the game calls it, so a tool or a
// test that builds a scene of its own gets the same game behind the flow as the app does.
void FillFlowHooks();

}  // namespace content
