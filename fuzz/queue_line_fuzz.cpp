// Fuzz target for the analytics queue's line reader: a queue file is outside input once it is
// on disk (damaged by a crash, edited by hand). Any text must be read or refused, never crash or
// hang; what is read writes back to a line that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/analytics/EventQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto e = eng::DecodeQueueLine(line);
  if (!e) return 0;
  const auto again = eng::DecodeQueueLine(eng::EncodeQueueLine(*e));
  if (!again || again->id != e->id || again->timeMs != e->timeMs || again->session != e->session ||
      again->event.service != e->event.service || again->event.name != e->event.name ||
      again->event.valueToSum.has_value() != e->event.valueToSum.has_value() ||
      again->event.params.size() != e->event.params.size())
    std::abort();
  for (std::size_t i = 0; i < e->event.params.size(); ++i)
    if (again->event.params[i].first != e->event.params[i].first ||
        again->event.params[i].second.index() != e->event.params[i].second.index())
      std::abort();
  return 0;
}
