// Reading a collector's database back as the game's queued events, for the reports that read
// queue files (build/funnel).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/EventQueue.h"

namespace collector {

// Whether this input names a collector's database: a PostgreSQL URI, or a SQLite file.
bool IsDatabase(const std::string& input);
// Every stored event, oldest first, as the queue line it came from. Throws StoreError.
void ReadEvents(const std::string& db, const std::function<void(const eng::QueuedEvent&)>& visit);

}  // namespace collector
