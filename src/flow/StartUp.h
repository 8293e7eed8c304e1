// The boot's once-only work without the boot scene, for tools, benchmarks and tests that open
// the game scene directly: the save file read, the services started, haptics checked, the
// save written back, just before the first game scene is built; the boot component stays
// for its per-frame timers. Nobody is there to answer a consent dialog, so none is asked.
#pragma once

#include <optional>

namespace content {

// Once per process; later calls do nothing. level, when given, is the level to play (as
// Values::currentLevel counts, from 0), in place of the saved one; the save file keeps the
// saved one all the same.
void StartUpOnce(std::optional<int> level);

// Plays level (as Values::currentLevel counts) in place of the saved one, which the save file
// keeps meanwhile (a tester's --level).
void PlayLevel(int level);

}  // namespace content
