// Fuzz target for the collector's batch reader: its bodies come from anyone who can reach the
// port. Any bytes must be taken or refused, never crash or hang; what is taken is whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "Batch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> services = {"AppMetrica", "Facebook"};
  collector::Batch batch;
  if (!collector::ParseBatch(std::string_view(reinterpret_cast<const char*>(data), size), services, batch).empty())
    return 0;
  if (batch.events.size() > collector::kMaxEvents) std::abort();
  for (const collector::StoredEvent& e : batch.events) {
    if (e.service != batch.service || e.id.empty()) std::abort();
    if (!nlohmann::json::parse(e.params, nullptr, false).is_object()) std::abort();
    if (collector::DayOf(e.timeMs).size() != 10) std::abort();
  }
  return 0;
}
