// Recording a run as it goes, and playing one back while checking that it goes the same way.
#include "platform/app/ReplaySession.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace eng {

// Drives the recording and playback of a run through one shared input system. Record or Play sets
// the session up, BeforeStep fixes a frame's time, size and input, AfterStep hashes the state that
// frame led to, and Finish closes the file, judges the replay and lets go of the input system. The
// recording hook holds this session's address, so the session must stay in place until Finish
// clears it.
bool ReplaySession::Record(const std::string& path, ReplayHeader header, InputSystem& input, std::string& error) {
  if (!writer_.Open(path, header, error)) return false;
  input_ = &input;
  input.onRead = [this](const std::vector<InputEvent>& events) { writer_.Input(frame_, events); };
  return true;
}

void ReplaySession::Play(std::unique_ptr<Replay> replay, InputSystem& input) {
  replay_ = std::move(replay);
  input_ = &input;
  input.ignoreLive = true;
  // With a frameTime of 0 the 1/60 default stands until a frame brings its own dt.
  if (replay_->header.frameTime > 0.0) replayDt_ = static_cast<float>(replay_->header.frameTime);
}

void ReplaySession::BeforeStep(std::int64_t frame, double& dt) {
  frame_ = frame;
  if (replay_) {
    if (const ReplayFrame* f = replay_->frames.Find(frame)) {
      if (f->dt) replayDt_ = *f->dt;
      if (f->screenSize) Screen::SetSize(f->screenSize->first, f->screenSize->second);
      input_->Feed(f->input);
    }
    dt = replayDt_;
  }
  if (writer_.isOpen()) {
    // The step takes a float: that exact value is what a replay must step with.
    dt = static_cast<float>(dt);
    writer_.FrameTime(frame, static_cast<float>(dt));
    writer_.ScreenSize(frame, Screen::width, Screen::height);
  }
}

void ReplaySession::AfterStep(std::int64_t frames, int hashEvery, const StateHash& hash) {
  if (!hash) return;
  const bool logged = hashEvery > 0 && frames % hashEvery == 0;
  const bool kept = writer_.isOpen() && (logged || frames % Replay::kHashInterval == 0);
  std::optional<std::uint64_t> recorded;
  if (replay_)
    if (auto it = replay_->hashes.find(frames); it != replay_->hashes.end()) recorded = it->second;
  if (!logged && !kept && !recorded) return;
  const std::uint64_t h = hash();
  if (logged) Log::Info("state hash after frame " + std::to_string(frames) + ": " + HashText(h));
  if (kept) writer_.Hash(frames, h);
  if (recorded) Check(frames, *recorded, h);
}

void ReplaySession::Check(std::int64_t frames, std::uint64_t expected, std::uint64_t got) {
  // Only the first mismatch is kept and logged, since later ones follow from it.
  if (expected == got || divergedAt_ >= 0) return;
  divergedAt_ = frames;
  Log::Error("replay diverges from its recording after frame " + std::to_string(frames) + ": state hash " +
             HashText(got) + ", recorded " + HashText(expected));
}

bool ReplaySession::Finish(std::int64_t frames, const StateHash& hash, nlohmann::ordered_json& exitLine) {
  const std::uint64_t h = hash ? hash() : 0;
  if (hash) exitLine["stateHash"] = HashText(h);
  bool ok = true;
  if (writer_.isOpen()) {
    std::string error;
    if (!writer_.Close(frames, h, error)) {
      Log::Error(error);
      ok = false;
    }
  }
  if (replay_) {
    // A replay stopped early (--frames, a closed window) is judged on the hashes it reached.
    const bool whole = frames >= replay_->frameCount;
    if (whole) Check(frames, replay_->endHash, h);
    if (divergedAt_ >= 0)
      exitLine["replay"] = "diverges after frame " + std::to_string(divergedAt_);
    else
      exitLine["replay"] = whole ? "matches" : "matches up to frame " + std::to_string(frames) + " of " +
                                                   std::to_string(replay_->frameCount);
    ok = divergedAt_ < 0;
  }
  if (input_) {
    input_->onRead = nullptr;
    input_->ignoreLive = false;
  }
  return ok;
}

}  // namespace eng
