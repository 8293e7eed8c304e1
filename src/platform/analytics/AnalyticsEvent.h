// One analytics event as the game hands it to a service: a name and typed parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// A parameter value as the services take it; monostate is a null (a nullable bool without a
// value).
using AnalyticsValue = std::variant<std::monostate, bool, int, float, std::string>;
// Parameters in the order they were set: the services' dashboards list them so.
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

}  // namespace eng
