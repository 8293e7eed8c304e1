// Writing a clip as a 16-bit PCM WAV file, to listen to synthesised sounds outside the game.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace eng::Wav {

// False, with an error in the log, when the file cannot be written.
bool Write(const AudioClip& clip, const std::string& path);

}  // namespace eng::Wav
