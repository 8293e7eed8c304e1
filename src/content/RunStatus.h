// What a watcher of the running game reads besides the exit line: the phase, the finger, the
// staircase. The browser page shows it to its test.
#pragma once

#include <nlohmann/json.hpp>

namespace content {

// Adds "phase" ("loading", "menu", "game" or "end"), "pressed", "steps" (standing steps of
// the staircase), "bricks" (carried) and, while a dialog is shown, "dialogButton" (its
// positive button's centre) to status.
void AddRunStatus(nlohmann::ordered_json& status);

}  // namespace content
