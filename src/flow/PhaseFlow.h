// The object every game scene carries for its phases: the menu, the run, the end panels.
#pragma once

class GameScript;

// Creates "GameScript" with the phase driver, the screens, the menu opening at the start, the
// tap that starts a run, the back key and the canvas check, in the order they update each frame.
GameScript* BuildPhaseFlow();
