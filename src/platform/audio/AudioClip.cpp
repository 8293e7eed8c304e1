// Clip creation and the checks that keep an unplayable clip out of the mixer.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  const char* problem = nullptr;
  if (channels != 1 && channels != 2) problem = "it must have one or two channels";
  else if (frequency < 8000 || frequency > 192000) problem = "its sample rate must be 8000 to 192000 Hz";
  else if (samples.size() % static_cast<std::size_t>(channels) != 0) problem = "its samples do not divide by its channels";
  else if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }))
    problem = "a sample is not a finite number";
  if (problem) {
    Log::Error("AudioClip '" + name + "' not created: " + problem);
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace eng
