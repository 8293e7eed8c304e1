// The engine log: info, warning and error lines to stderr, or to a sink that tests install.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Replaces the stderr writer; an empty sink restores it. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // The least severe level that goes out (default Warning: info lines are dropped). A sink
  // sees every line whatever the level.
  static void SetLevel(LogLevel least);
  static void SetVerbose(bool verbose) { SetLevel(verbose ? LogLevel::Info : LogLevel::Warning); }
  // Whether a line of that level would go anywhere: callers skip building costly messages.
  static bool Enabled(LogLevel level);
  // "info", "warning" or "error"; null for any other name.
  static const LogLevel* LevelNamed(std::string_view name);

 private:
  static Sink& sink();
};

}  // namespace eng
