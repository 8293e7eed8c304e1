// Queue lines to and from JSON, reading a queue file back, and replacing one whole.
#include "platform/analytics/EventQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

Json ParamsToJson(const AnalyticsParams& params) {
  Json out = Json::object();
  for (const auto& [key, value] : params) out[key] = ToJson(value);
  return out;
}

// Text that is not UTF-8 is written with replacement characters rather than refused.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Integers stay integers and decimals floats, so a parameter comes back with the type the
// game handed over.
std::optional<AnalyticsValue> FromJson(const Json& j) {
  if (j.is_null()) return AnalyticsValue{};
  if (j.is_boolean()) return AnalyticsValue(j.get<bool>());
  if (j.is_number_integer()) {
    const auto n = j.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return AnalyticsValue(static_cast<int>(n));
  }
  if (j.is_number_float()) {
    // A number past a float's range is no value the game wrote.
    const float f = static_cast<float>(j.get<double>());
    if (!std::isfinite(f)) return std::nullopt;
    return AnalyticsValue(f);
  }
  if (j.is_string()) return AnalyticsValue(j.get<std::string>());
  return std::nullopt;
}

bool IsText(const Json& j, const char* key) { return j.contains(key) && j[key].is_string(); }

constexpr std::string_view kQueueExtension = ".jsonl";

}  // namespace

std::string EncodeQueueLine(const QueuedEvent& e) {
  Json j;
  j["id"] = e.id;
  j["time"] = e.timeMs;
  j["session"] = e.session;
  j["service"] = e.event.service;
  j["name"] = e.event.name;
  if (e.event.valueToSum) j["sum"] = static_cast<double>(*e.event.valueToSum);
  j["params"] = ParamsToJson(e.event.params);
  return Dump(j);
}

std::string EncodeParams(const AnalyticsParams& params) { return Dump(ParamsToJson(params)); }

std::optional<QueuedEvent> DecodeQueueLine(std::string_view line) {
  Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  if (!IsText(j, "id") || !IsText(j, "session") || !IsText(j, "service") || !IsText(j, "name")) return std::nullopt;
  if (!j.contains("time") || !j["time"].is_number_integer()) return std::nullopt;
  if (!j.contains("params") || !j["params"].is_object()) return std::nullopt;
  QueuedEvent e;
  e.id = j["id"].get<std::string>();
  e.timeMs = j["time"].get<std::int64_t>();
  e.session = j["session"].get<std::string>();
  e.event.service = j["service"].get<std::string>();
  e.event.name = j["name"].get<std::string>();
  if (j.contains("sum")) {
    const float sum = j["sum"].is_number() ? static_cast<float>(j["sum"].get<double>()) : NAN;
    if (!std::isfinite(sum)) return std::nullopt;
    e.event.valueToSum = sum;
  }
  for (const auto& [key, value] : j["params"].items()) {
    auto v = FromJson(value);
    if (!v) return std::nullopt;
    e.event.params.emplace_back(key, std::move(*v));
  }
  return e;
}

QueueContents ReadQueueFile(const std::filesystem::path& file, std::size_t maxEvents, Links links) {
  QueueContents out;
  maxEvents = std::clamp<std::size_t>(maxEvents, 1, kQueueCapacity * 100);
  std::string text;
  std::uint64_t skipped = 0;
  out.status = ReadRegularFileTail(file.string(), maxEvents * kMaxQueueLineBytes, text, skipped, out.error, links);
  if (out.status != FileRead::Ok) return out;
  std::string_view rest(text);
  if (skipped > 0) {
    // The read began inside a line: it starts after the first line break.
    const std::size_t first = rest.find('\n');
    rest.remove_prefix(first == std::string_view::npos ? rest.size() : first + 1);
    out.olderDropped = true;
  }
  // The last line without its line break was being written when the writer stopped.
  const std::size_t lastBreak = rest.rfind('\n');
  const std::size_t wholeEnd = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  if (wholeEnd < rest.size()) ++out.damagedLines;
  rest = rest.substr(0, wholeEnd);

  // From the newest line back, until the queue is full.
  std::vector<std::string_view> kept;
  while (!rest.empty()) {
    rest.remove_suffix(1);  // its line break
    const std::size_t before = rest.rfind('\n');
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    const std::string_view line = rest.substr(start);
    rest = rest.substr(0, start);
    if (kept.size() == maxEvents) {
      out.olderDropped = true;
      break;
    }
    std::optional<QueuedEvent> e = line.size() <= kMaxQueueLineBytes ? DecodeQueueLine(line) : std::nullopt;
    if (!e) {
      if (!line.empty()) ++out.damagedLines;
      continue;
    }
    out.events.push_back(std::move(*e));
    kept.push_back(line);
  }
  std::reverse(out.events.begin(), out.events.end());
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) out.lines.emplace_back(*it);
  return out;
}

std::filesystem::path QueueFileOf(const std::filesystem::path& folder, std::string_view service) {
  return folder / (std::string(service) + std::string(kQueueExtension));
}

std::vector<std::filesystem::path> QueueFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == kQueueExtension) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ServiceOfQueueFile(const std::filesystem::path& file) { return file.stem().string(); }

std::string RewriteQueueFile(const std::filesystem::path& file, const std::deque<std::string>& lines) {
  std::string data;
  for (const std::string& line : lines) {
    data += line;
    data += '\n';
  }
  // Not flushed to disk: the rename is what makes the swap all or nothing for a crashed
  // process, and the file system orders a replacing rename after the data; waiting for the
  // disk on every acknowledged batch would cap the sender at a few dozen batches a second.
  std::string error;
  return ReplaceFile(file.string(), data, false, error) ? std::string() : error;
}

}  // namespace eng
