// One posted batch of analytics events, as the collector checks and stores it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace collector {

// An event as it is stored: the queue line's fields, the parameters kept as their JSON text.
struct StoredEvent {
  std::string id;
  std::int64_t timeMs = 0;
  std::string session;
  std::string service;
  std::string name;
  std::optional<double> sum;
  std::string params;  // a JSON object, in the order the game set them
};

struct Batch {
  std::string game;  // whose write key came with it ("" when the collector checks none)
  std::string service;
  std::vector<StoredEvent> events;
};

// What a batch may hold: the protocol's 200 events, in a body of at most 1 MiB.
constexpr std::size_t kMaxEvents = 200;
constexpr std::size_t kMaxBodyBytes = 1 << 20;

// Reads a posted body into the batch. Returns why it is refused, in one line, or "" when
// every event in it is whole: one bad event refuses the batch, so nothing of it is stored.
std::string ParseBatch(std::string_view body, const std::vector<std::string>& services, Batch& out);

// The UTC day of an event's time, "YYYY-MM-DD": the partition it is stored in. Times before
// 1970 or past the year 9999 (a phone's clock far off) count as those years' edge days.
std::string DayOf(std::int64_t timeMs);

}  // namespace collector
