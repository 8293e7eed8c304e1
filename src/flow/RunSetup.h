// The set-up a run starts from, as a recording keeps it: the level and edition asked for, the
// consent answered for the player, the developer keys, and the save file the run found. A
// replay puts it back before it plays.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace content {

struct RunSetup {
  std::optional<int> level;    // --level
  std::string edition;         // --edition, empty for the default
  bool acceptConsent = false;  // --accept-consent
  bool dev = false;            // --dev: the developer tools' keys change play
};

// The set-up as a recording keeps it: the options above and the save file's bytes as the run
// found them (none on a first start).
nlohmann::json RecordSetup(const RunSetup& setup);
// Reads a recording's set-up back; false with the reason when it is damaged.
bool ReadSetup(const nlohmann::json& json, RunSetup& setup, std::string& error);
// Puts the recorded save file (or its absence) into the data folder the replay runs in.
void RestoreSave(const nlohmann::json& json);

}  // namespace content
