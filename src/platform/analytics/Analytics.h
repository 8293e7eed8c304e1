// The analytics services as far as the game reports to them: named events with typed
// parameters, sent to a service by name. A stand-in for the outside SDKs: nothing leaves the
// machine; every event is written to the log as one line and kept in a record of the running
// world, so a developer sees what would go out and tests can read it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/World.h"

namespace eng {

// A parameter value as the services take it; monostate is a null (a nullable bool without a
// value).
using AnalyticsValue = std::variant<std::monostate, bool, int, float, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string service;  // "AppMetrica", "Facebook"...
  std::string name;
  AnalyticsParams params;
  std::optional<float> valueToSum;

  // The parameter of that key, or null.
  const AnalyticsValue* Find(std::string_view key) const;
  // One line: service, name, the value to sum and the parameters in order, as JSON.
  std::string ToLine() const;
};

class Analytics {
 public:
  static void ReportEvent(AnalyticsEvent event);
  // The services buffer events; a flush asks a service to send what it holds.
  static void SendEventsBuffer(std::string_view service);
  // Events reported in the running world, oldest first (at most the last 1024).
  static const std::vector<AnalyticsEvent>& sent();
  // Events of that service and name, in order.
  static std::vector<const AnalyticsEvent*> Sent(std::string_view service, std::string_view name);
  static std::int64_t flushCount(std::string_view service);
  static void ClearRecord();
};

// The running world's record of what was reported.
class AnalyticsSystem : public System {
 public:
  std::vector<AnalyticsEvent> sent;
  std::vector<std::pair<std::string, std::int64_t>> flushes;
};

}  // namespace eng
