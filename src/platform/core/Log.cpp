// The engine log's default writer and sink switch.
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
bool verboseLog = false;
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
  if (level == LogLevel::Info && !verboseLog) return;
  const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void Log::SetVerbose(bool verbose) { verboseLog = verbose; }

}  // namespace eng
