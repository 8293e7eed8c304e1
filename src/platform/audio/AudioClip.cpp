// Clip creation and the checks that keep an unplayable clip out of the mixer.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"

namespace eng {

namespace {

const char* LayoutProblem(int channels, int frequency) {
  if (channels != 1 && channels != 2) return "it must have one or two channels";
  if (frequency < 8000 || frequency > 192000) return "its sample rate must be 8000 to 192000 Hz";
  return nullptr;
}

const char* SampleProblem(const std::vector<float>& samples, int channels) {
  if (samples.size() % static_cast<std::size_t>(channels) != 0) return "its samples do not divide by its channels";
  if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }))
    return "a sample is not a finite number";
  return nullptr;
}

}  // namespace

// The samples of a clip made later: the recipe, the one start, and the result's arrival.
struct AudioClip::Making {
  std::function<std::vector<float>()> make;
  std::once_flag started;
  std::shared_future<void> done;
  std::atomic<bool> ready{false};
  const char* problem = nullptr;  // found by the maker, logged by the thread that waits
  bool told = false;
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

// A worker still writing is waited for as making_ goes (the last reference to its result).
AudioClip::~AudioClip() = default;

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
  const char* problem = LayoutProblem(channels, frequency);
  if (!problem) problem = SampleProblem(samples, channels);
  if (problem) {
    Log::Error("AudioClip '" + name + "' not created: " + problem);
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

AudioClipPtr AudioClip::Later(std::string name, std::function<std::vector<float>()> make, int channels, int frequency) {
  if (const char* problem = LayoutProblem(channels, frequency)) {
    Log::Error("AudioClip '" + name + "' not created: " + problem);
    return nullptr;
  }
  auto* clip = new AudioClip(std::move(name), {}, channels, frequency);
  clip->making_ = std::make_unique<Making>();
  clip->making_->make = std::move(make);
  return AudioClipPtr(clip);
}

void AudioClip::Start(bool worker) const {
  std::call_once(making_->started, [this, worker] {
    auto fill = [this] {
      std::vector<float> samples = making_->make();
      making_->problem = SampleProblem(samples, channels_);
      if (making_->problem) samples.clear();
      data_ = std::move(samples);
      making_->ready.store(true, std::memory_order_release);
    };
    // Without threads (the browser build) the maker runs where the samples are first needed.
    const bool async = worker && kThreadsAvailable;
    making_->done = std::async(async ? std::launch::async : std::launch::deferred, fill).share();
  });
}

void AudioClip::Prepare() const {
  if (making_) Start(true);
}

bool AudioClip::ready() const { return !making_ || making_->ready.load(std::memory_order_acquire); }

const std::vector<float>& AudioClip::data() const {
  if (making_) {
    Start(false);
    making_->done.wait();  // runs the maker here if no worker has it
    if (making_->problem && !making_->told) {
      making_->told = true;
      Log::Error("AudioClip '" + name_ + "' left silent: " + making_->problem);
    }
  }
  return data_;
}

}  // namespace eng
