// Fuzz target for the save-file reader: any bytes must be read or refused, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "flow/SaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StandardAssets::Data read;
  std::string error;
  const bool ok = SaveFormat::Deserialize(std::span<const std::uint8_t>(data, size), read, error);
  // A refusal always says why; an accepted record always writes back to a readable file.
  if (ok != error.empty()) std::abort();
  if (ok) {
    StandardAssets::Data again;
    if (!SaveFormat::Deserialize(SaveFormat::Serialize(read), again, error) || !(again == read)) std::abort();
  }
  return 0;
}
