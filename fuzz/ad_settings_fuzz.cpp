// Fuzz target for the ad network's settings (--ads, and the copy a replay carries): any text
// must be read or refused with a message, never crash, hang or expand past its caps, however
// its repeated groups nest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/ads/AdNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const eng::AdNetworkSettings s = eng::AdNetworkSettings::FromJson(text);
    for (const eng::AdKindSettings* k : {&s.interstitial, &s.rewarded, &s.banner})
      if (k->loadScript.size() > eng::AdNetworkSettings::kMaxScriptLength ||
          k->displayFailScript.size() > eng::AdNetworkSettings::kMaxScriptLength || !(k->fillRate >= 0.0f && k->fillRate <= 1.0f))
        std::abort();
  } catch (const std::invalid_argument& e) {
    if (std::string(e.what()).empty()) std::abort();
  }
  return 0;
}
