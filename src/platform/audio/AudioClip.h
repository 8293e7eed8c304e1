// A sound held in memory as float samples: what the synthesiser makes and one-shots play.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Samples are interleaved when there are two channels, nominally in -1..1. Returns null,
  // with an error in the log, for a layout no device could play: other than one or two
  // channels, a rate outside 8 kHz..192 kHz, a sample count that does not divide by the
  // channels, or a sample that is not a finite number.
  static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels = 1,
                             int frequency = 44100);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames: samples per channel.
  int samples() const { return static_cast<int>(data_.size()) / channels_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
};

}  // namespace eng
