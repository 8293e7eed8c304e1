// The durable event queue: one file a service in the data folder, one JSON object a line.
//
// A line is appended with a single write, so a process killed while writing leaves at most
// that one line cut short; every earlier line stays whole. Readers skip a damaged line (cut
// short, or edited by hand) and keep the rest.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"

namespace eng {

// An event as the queue holds it: stamped with a unique id, the time it was reported and the
// play session it belongs to.
struct QueuedEvent {
  std::string id;
  std::int64_t timeMs = 0;  // milliseconds since the Unix epoch
  std::string session;
  AnalyticsEvent event;
};

// The parameters as one JSON object, in their order.
std::string EncodeParams(const AnalyticsParams& params);
// The JSON object of one event, without the line break.
std::string EncodeQueueLine(const QueuedEvent& e);
// The event of one line, or nothing when the line is not a whole, well-formed event.
std::optional<QueuedEvent> DecodeQueueLine(std::string_view line);

// A queue file as read back.
struct QueueContents {
  std::vector<QueuedEvent> events;
  std::deque<std::string> lines;   // the good lines, in file order, as written
  int damagedLines = 0;            // skipped
  bool readable = true;            // false when the file exists but cannot be read
};
QueueContents ReadQueueFile(const std::filesystem::path& file);

// "AppMetrica.jsonl" in the folder: the queue file of that service.
std::filesystem::path QueueFileOf(const std::filesystem::path& folder, std::string_view service);
// Every queue file in the folder, by name.
std::vector<std::filesystem::path> QueueFilesIn(const std::filesystem::path& folder);
// The service a queue file belongs to ("AppMetrica" for ".../AppMetrica.jsonl").
std::string ServiceOfQueueFile(const std::filesystem::path& file);

// Writes all of data to the file descriptor, through interruptions and short writes.
bool WriteAll(int fd, std::string_view data);

// Replaces the file with these lines, all or nothing: a crash during the rewrite leaves the
// old file. Returns an error text, empty on success.
std::string RewriteQueueFile(const std::filesystem::path& file, const std::deque<std::string>& lines);

}  // namespace eng
