// Checking a posted batch: the body's shape, then every event by the game's own queue-line rules.
#include "Batch.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/analytics/EventQueue.h"

namespace collector {
namespace {

using Json = nlohmann::ordered_json;

// Body, events, event, params, a value: anything nested deeper is no batch of ours. And 200
// events of a few dozen values each is far below this many values. Stopping early at either
// keeps a pathological body (a megabyte of tiny values) from costing many times its size in
// memory on every connection thread at once.
constexpr int kMaxDepth = 5;
constexpr int kMaxValues = 200 * 100;

struct Unlike {};

std::optional<Json> ParseBody(std::string_view body) {
  int values = 0;
  const Json::parser_callback_t limits = [&values](int depth, Json::parse_event_t event, Json&) {
    if (depth > kMaxDepth || (event == Json::parse_event_t::value && ++values > kMaxValues)) throw Unlike{};
    return true;
  };
  try {
    Json j = Json::parse(body, limits, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
  } catch (const Unlike&) {
    return std::nullopt;
  }
}

std::string CheckEvent(const Json& j, const std::string& service, StoredEvent& out) {
  // The same rules the game reads its own queue files by: a line it would skip is refused.
  std::optional<eng::QueuedEvent> e = eng::DecodeQueueLine(j.dump(-1, ' ', false, Json::error_handler_t::replace));
  if (!e) return "an event is not whole (a key missing, or a value of the wrong type)";
  if (e->event.service != service) return "an event of another service than the batch's";
  if (e->id.empty()) return "an event without an id";
  // A database's text holds no NUL character; an escaped one would be cut off there.
  for (const std::string* text : {&e->id, &e->session, &e->event.name})
    if (text->find('\0') != std::string::npos) return "an event with a NUL character in its text";
  out.id = std::move(e->id);
  out.timeMs = e->timeMs;
  out.session = std::move(e->session);
  out.service = std::move(e->event.service);
  out.name = std::move(e->event.name);
  if (e->event.valueToSum) out.sum = *e->event.valueToSum;
  out.params = eng::EncodeParams(e->event.params);
  return {};
}

}  // namespace

std::string ParseBatch(std::string_view body, const std::vector<std::string>& services, Batch& out) {
  if (body.size() > kMaxBodyBytes) return "the body is over 1 MiB";
  std::optional<Json> j = ParseBody(body);
  if (!j || !j->is_object()) return "the body is not a JSON object";
  if (!j->contains("service") || !(*j)["service"].is_string()) return "no \"service\" text";
  if (!j->contains("events") || !(*j)["events"].is_array()) return "no \"events\" array";
  out.service = (*j)["service"].get<std::string>();
  if (std::find(services.begin(), services.end(), out.service) == services.end())
    return "unknown service";
  const Json& events = (*j)["events"];
  if (events.size() > kMaxEvents) return "more than 200 events";
  out.events.clear();
  out.events.reserve(events.size());
  for (const Json& e : events) {
    StoredEvent stored;
    if (std::string error = CheckEvent(e, out.service, stored); !error.empty()) return error;
    out.events.push_back(std::move(stored));
  }
  return {};
}

std::string DayOf(std::int64_t timeMs) {
  constexpr std::int64_t kLastMs = 253402300799999;  // 9999-12-31 23:59:59.999
  const std::time_t seconds = static_cast<std::time_t>(std::clamp<std::int64_t>(timeMs, 0, kLastMs) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
  return buf;
}

}  // namespace collector
