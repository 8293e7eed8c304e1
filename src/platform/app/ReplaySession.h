// A run's recording or playback, as the main loop drives it: one call before each frame's
// step, one after, and the exit line at the end. The loop itself stays as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Replay.h"

namespace eng {

class InputSystem;

class ReplaySession {
 public:
  using StateHash = std::function<std::uint64_t()>;

  // Recording: opens the file with the header; false with the reason when it cannot.
  bool Record(const std::string& path, ReplayHeader header, InputSystem& input, std::string& error);
  // Playback: from now on only the replay's input is read.
  void Play(std::unique_ptr<Replay> replay, InputSystem& input);

  bool recording() const { return writer_.isOpen(); }
  bool playing() const { return replay_ != nullptr; }
  // True once a replay has played all its frames.
  bool finished(std::int64_t frames) const { return replay_ && frames >= replay_->frameCount; }
  bool diverged() const { return divergedAt_ >= 0; }

  // Before frame `frame` is stepped: a replay hands in that frame's input, time and screen
  // size (dt is replaced); a recording writes them.
  void BeforeStep(std::int64_t frame, double& dt);
  // After `frames` frames: logs the hash every hashEvery frames, writes it to a recording,
  // and checks it against a replay's.
  void AfterStep(std::int64_t frames, int hashEvery, const StateHash& hash);
  // Closes the recording or judges the replay, and adds what it found to the exit line.
  // False when the recording could not be written or the replay diverged.
  bool Finish(std::int64_t frames, const StateHash& hash, nlohmann::ordered_json& exitLine);

 private:
  void Check(std::int64_t frames, std::uint64_t expected, std::uint64_t got);

  ReplayWriter writer_;
  InputSystem* input_ = nullptr;
  std::int64_t frame_ = 0;  // the frame being stepped, for the input recorder
  std::unique_ptr<Replay> replay_;
  float replayDt_ = 1.0f / 60.0f;
  std::int64_t divergedAt_ = -1;
};

}  // namespace eng
