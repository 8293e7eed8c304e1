// The engine log's default writer and sink switch.
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
// Sends each line to the installed sink or, when there is none, to stderr past this threshold.
// Write and Enabled both ask the sink first, so a sink gets lines below the threshold too.
LogLevel leastLevel = LogLevel::Warning;
}

Log::Sink& Log::sink() {
  static Sink s;
  return s;
}

void Log::Write(LogLevel level, std::string_view message) {
  if (sink()) {
    sink()(level, message);
    return;
  }
  if (level < leastLevel) return;
  const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  // A string_view need not end in a null, so the precision bounds what is printed.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink s) {
  // Moving from a std::function leaves it unspecified; the next assignment settles it.
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void Log::SetLevel(LogLevel least) { leastLevel = least; }

bool Log::Enabled(LogLevel level) { return sink() || level >= leastLevel; }

const LogLevel* Log::LevelNamed(std::string_view name) {
  static constexpr LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error};
  static constexpr std::string_view names[] = {"info", "warning", "error"};
  for (int i = 0; i < 3; ++i)
    if (name == names[i]) return &levels[i];
  return nullptr;
}

}  // namespace eng
