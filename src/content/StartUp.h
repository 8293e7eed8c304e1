// The start of the process while the game scene is the first scene: the boot's once-only work
// (the save file read, haptics checked, the ads started, the save written back) happens just
// before the first game scene is built, and the boot component stays for its per-frame timers.
#pragma once

#include <optional>

namespace content {

// Once per process; later calls do nothing. level, when given, is the level to play (as
// Values::currentLevel counts, from 0), in place of the saved one; the save file keeps the
// saved one all the same.
void StartUpOnce(std::optional<int> level);

}  // namespace content
