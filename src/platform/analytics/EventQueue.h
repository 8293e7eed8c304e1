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
#include "platform/core/Files.h"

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

// A service's queue holds at most this many events; the oldest go first.
inline constexpr std::size_t kQueueCapacity = 10000;
// The longest line a queue file may hold (the game's own are about 300 bytes); a longer one
// is damaged. With the capacity it bounds what is read of a file: its last capacity times
// this many bytes (20 MiB), however large the file has grown.
inline constexpr std::size_t kMaxQueueLineBytes = 2048;

// A queue file as read back.
struct QueueContents {
  std::vector<QueuedEvent> events;
  std::deque<std::string> lines;  // the good lines, in file order, as written
  int damagedLines = 0;           // skipped
  // Lines older than the last maxEvents good ones, or before the part of a file too large to
  // read whole: not read, since the queue would not keep them.
  bool olderDropped = false;
  // Ok, Missing, Failed (not a regular file of its own: error says what it is) or
  // Unavailable (this process cannot read it now). Only Ok has events.
  FileRead status = FileRead::Ok;
  std::string error;
};
// Reads the last maxEvents good events of a queue file. The file is opened without blocking
// and must be a regular file; a link in its place is refused too unless links says Follow.
QueueContents ReadQueueFile(const std::filesystem::path& file, std::size_t maxEvents = kQueueCapacity,
                            Links links = Links::Refuse);

// "AppMetrica.jsonl" in the folder: the queue file of that service.
std::filesystem::path QueueFileOf(const std::filesystem::path& folder, std::string_view service);
// Every queue file in the folder, by name: whatever is there under a queue file's name, so that
// a link or a FIFO in a queue's place is refused with a warning rather than passed over.
std::vector<std::filesystem::path> QueueFilesIn(const std::filesystem::path& folder);
// The service a queue file belongs to ("AppMetrica" for ".../AppMetrica.jsonl").
std::string ServiceOfQueueFile(const std::filesystem::path& file);

// Replaces the file with these lines, all or nothing (eng::ReplaceFile): a crash during the
// rewrite leaves the old file, and a link in the file's place is replaced, never written
// through. Returns an error text, empty on success.
std::string RewriteQueueFile(const std::filesystem::path& file, const std::deque<std::string>& lines);

}  // namespace eng
