// RIFF/WAVE writer: little-endian header, samples clamped to 16 bits.
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/Log.h"

namespace eng::Wav {
namespace {

// Writes a fixed 44-byte header and then the samples, passing every number through Put, which
// emits the low byte first whatever the machine's own byte order.
void Put(std::ofstream& f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

}  // namespace

bool Write(const AudioClip& clip, const std::string& path) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    Log::Error("cannot write the sound file " + path);
    return false;
  }
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  const auto dataBytes = static_cast<std::uint32_t>(clip.data().size() * 2);
  f.write("RIFF", 4);
  // Counts what follows this field: 36 header bytes plus the data, so 1000 mono samples give 2036.
  Put(f, 36 + dataBytes, 4);
  f.write("WAVEfmt ", 8);
  Put(f, 16, 4);
  Put(f, 1, 2);  // PCM
  Put(f, channels, 2);
  Put(f, rate, 4);
  Put(f, rate * channels * 2, 4);
  Put(f, channels * 2, 2);
  Put(f, 16, 2);
  f.write("data", 4);
  Put(f, dataBytes, 4);
  for (float s : clip.data()) {
    // Clamping before scaling keeps the result within -32767..32767, which fits 16 bits.
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put(f, static_cast<std::uint16_t>(v), 2);
  }
  // Closing flushes buffered bytes, so a late write failure shows in the check below.
  f.close();
  if (!f) {
    Log::Error("cannot write the sound file " + path);
    return false;
  }
  return true;
}

}  // namespace eng::Wav
