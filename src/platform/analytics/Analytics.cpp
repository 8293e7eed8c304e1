// The analytics stand-in: one log line per event and a bounded record for tests.
#include "platform/analytics/Analytics.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr std::size_t kRecordLimit = 1024;

AnalyticsSystem& Here() { return World::Current().GetSystem<AnalyticsSystem>(); }

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendFloat(std::string& out, float f) {
  if (!std::isfinite(f)) {
    out += "null";
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  out += buf;
}

void AppendValue(std::string& out, const AnalyticsValue& v) {
  if (std::holds_alternative<std::monostate>(v)) out += "null";
  else if (auto* b = std::get_if<bool>(&v)) out += *b ? "true" : "false";
  else if (auto* i = std::get_if<int>(&v)) out += std::to_string(*i);
  else if (auto* f = std::get_if<float>(&v)) AppendFloat(out, *f);
  else AppendQuoted(out, std::get<std::string>(v));
}

}  // namespace

const AnalyticsValue* AnalyticsEvent::Find(std::string_view key) const {
  for (auto& [k, v] : params)
    if (k == key) return &v;
  return nullptr;
}

std::string AnalyticsEvent::ToLine() const {
  std::string out = service + " " + name;
  if (valueToSum) {
    out += " sum ";
    AppendFloat(out, *valueToSum);
  }
  out += " {";
  bool first = true;
  for (auto& [k, v] : params) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, k);
    out += ':';
    AppendValue(out, v);
  }
  out += '}';
  return out;
}

void Analytics::ReportEvent(AnalyticsEvent event) {
  Log::Info("analytics: " + event.ToLine());
  AnalyticsSystem& s = Here();
  // Long runs (the autopilot plays for hours) keep the newer half.
  if (s.sent.size() >= kRecordLimit) s.sent.erase(s.sent.begin(), s.sent.begin() + kRecordLimit / 2);
  s.sent.push_back(std::move(event));
}

void Analytics::SendEventsBuffer(std::string_view service) {
  AnalyticsSystem& s = Here();
  for (auto& [name, count] : s.flushes)
    if (name == service) {
      ++count;
      return;
    }
  s.flushes.emplace_back(std::string(service), 1);
}

const std::vector<AnalyticsEvent>& Analytics::sent() { return Here().sent; }

std::vector<const AnalyticsEvent*> Analytics::Sent(std::string_view service, std::string_view name) {
  std::vector<const AnalyticsEvent*> out;
  for (const AnalyticsEvent& e : Here().sent)
    if (e.service == service && e.name == name) out.push_back(&e);
  return out;
}

std::int64_t Analytics::flushCount(std::string_view service) {
  for (auto& [name, count] : Here().flushes)
    if (name == service) return count;
  return 0;
}

void Analytics::ClearRecord() {
  Here().sent.clear();
  Here().flushes.clear();
}

}  // namespace eng
