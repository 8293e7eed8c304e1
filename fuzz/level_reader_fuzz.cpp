// Fuzz target for the level layout reader: any text must be read or refused with a line that
// names what is wrong, never crash, hang or grow without bound; what it accepts writes back
// to a document it reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelLayout layout;
  std::string error;
  std::vector<std::string> warnings;
  const bool ok = ParseLevelLayout(text, layout, error, &warnings);
  if (ok != error.empty()) std::abort();
  for (unsigned char c : error)
    if (c < 0x20 || c >= 0x7F) std::abort();  // error lines are printable, whatever the input
  if (ok) {
    int things = 0;
    for (const LayoutObject& o : layout.objects) things += o.count;
    if (things > LayoutLimits::kMaxThings) std::abort();
    LevelLayout again;
    if (!ParseLevelLayout(WriteLevelLayout(layout), again, error) || again.objects.size() != layout.objects.size())
      std::abort();
  }
  return 0;
}
