// A sound held in memory as float samples: what the synthesiser makes and one-shots play.
#pragma once

#include <functional>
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
  // A clip whose samples are made only when something needs them: by Prepare, on a worker
  // thread, or else by the first call that reads them. Until then it has its name, channels
  // and rate, and can be played (silently) and recorded. Samples that break the rules above
  // leave it empty, with the error in the log.
  static AudioClipPtr Later(std::string name, std::function<std::vector<float>()> make, int channels = 1,
                            int frequency = 44100);
  ~AudioClip();

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames: samples per channel. These three wait for the samples of a clip made later.
  int samples() const { return static_cast<int>(data().size()) / channels_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const;

  // Starts making the samples on a worker thread, unless they are made or being made.
  void Prepare() const;
  // Whether the samples can be read without waiting.
  bool ready() const;

 private:
  struct Making;
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
  void Start(bool worker) const;

  std::string name_;
  mutable std::vector<float> data_;
  int channels_;
  int frequency_;
  std::unique_ptr<Making> making_;  // after data_: it goes first, waiting for its worker
};

}  // namespace eng
