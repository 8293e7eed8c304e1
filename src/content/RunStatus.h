// What a watcher of the running game reads besides the exit line: the phase, the finger, the
// staircase. The browser page shows it to its test.
#pragma once

#include <nlohmann/json.hpp>

namespace content {

// Adds "phase" ("loading", "menu", "game" or "end"), "pressed", "steps" (standing steps of
// the staircase) and "bricks" (carried) to status.
void AddRunStatus(nlohmann::ordered_json& status);

}  // namespace content
