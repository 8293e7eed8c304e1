// A stored event back into a queue line: the same decoder the game reads its queue files with.
#include "EventReader.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "EventStore.h"

namespace collector {

bool IsDatabase(const std::string& input) {
  if (IsPostgres(input)) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(input, ec)) return false;
  char magic[16] = {};
  std::ifstream(input, std::ios::binary).read(magic, sizeof magic);
  return std::string(magic, sizeof magic) == std::string("SQLite format 3\0", 16);
}

void ReadEvents(const std::string& db, const std::function<void(const eng::QueuedEvent&)>& visit) {
  // Read only: a SQLite file that is missing is not made here.
  if (!IsDatabase(db)) throw StoreError(db + " is not a collector's database");
  OpenStore(db)->ForEach([&](const std::string&, const StoredEvent& e) {
    nlohmann::ordered_json line = {{"id", e.id}, {"time", e.timeMs}, {"session", e.session},
                                   {"service", e.service}, {"name", e.name}};
    if (e.sum) line["sum"] = *e.sum;
    line["params"] = nlohmann::ordered_json::parse(e.params, nullptr, false);
    // The collector stored only whole events; a row edited into something else is skipped.
    if (std::optional<eng::QueuedEvent> q = eng::DecodeQueueLine(line.dump())) visit(*q);
  });
}

}  // namespace collector
