// Fuzz target for the replay reader: a replay is a bug report, so anyone may hand one in. Any
// text must be read or refused with a line naming what is wrong, never crash, hang or grow
// without bound; what it reads holds no stretch of frames without a state hash longer than a
// recording leaves, and no header value the command line would not take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto replay = eng::Replay::FromText(text, "fuzz.replay", error);
  if (!replay) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::int64_t last = 0;
  for (const auto& [frame, hash] : replay->hashes) {
    if (frame - last > eng::Replay::kHashInterval) std::abort();
    last = frame;
  }
  if (replay->frameCount - last > eng::Replay::kHashInterval) std::abort();
  if (replay->frames.lastFrame() > replay->frameCount) std::abort();
  const eng::ReplayHeader& h = replay->header;
  if (h.width < 16 || h.width > 8192 || h.height < 16 || h.height > 8192 || !(h.frameTime >= 0.0 && h.frameTime <= 1.0))
    std::abort();
  return 0;
}
