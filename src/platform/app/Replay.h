// Recorded runs: what a run needs to be played again exactly (its set-up, every frame's time
// and input) and the state hashes to check that it was. docs/replay-format.md describes the
// file; it is text, one change a line, so a ten-minute run at a fixed frame time stays small.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace eng {

struct ReplayHeader {
  static constexpr int kVersion = 1;

  std::string gameVersion;
  std::uint32_t seed = 0;
  double frameTime = 0.0;  // 0: every frame's time is in the file (a real-time window run)
  int width = 0, height = 0;
  std::string ads;  // the ad network's settings as JSON text (empty: the defaults)
  nlohmann::json setup = nlohmann::json::object();  // what the game needs to start the same way
};

// One frame's part of a recording: its time, a new screen size, the input read in it.
struct ReplayFrame {
  std::optional<float> dt;
  std::optional<std::pair<int, int>> screenSize;
  std::vector<InputEvent> input;
};

// The frames where something changes, in frame order: a list searched by halves rather than a
// tree of nodes, as a window run at real time has an entry for every frame and a day of it must
// stay small in memory (a 16 MiB file of frame times, a million frames, takes about 60 MB).
class ReplayFrames {
 public:
  // The entry of frame, added at the end; frames come in order, so it is new or the last one.
  ReplayFrame& Add(std::int64_t frame);
  // The entry of frame, or null when nothing changes in it.
  const ReplayFrame* Find(std::int64_t frame) const;
  // The entry of frame; throws std::out_of_range when there is none.
  const ReplayFrame& at(std::int64_t frame) const;
  std::size_t size() const { return frames_.size(); }
  bool empty() const { return frames_.empty(); }
  std::int64_t lastFrame() const { return frames_.empty() ? 0 : frames_.back().first; }

 private:
  std::deque<std::pair<std::int64_t, ReplayFrame>> frames_;  // grows without copying what it holds
};

struct Replay {
  // The largest file read: a run at a fixed frame time records about 2 KB a minute, a window
  // run at real time about 12 KB a minute (a frame time line a frame) plus its input, so this
  // holds a day of window play. A larger file is refused unread.
  static constexpr std::size_t kMaxBytes = 16u << 20;
  // A recording keeps the state hash every this many frames (and more often with --hash-every).
  static constexpr std::int64_t kHashInterval = 60;

  ReplayHeader header;
  ReplayFrames frames;                                  // only frames where something changes
  std::map<std::int64_t, std::uint64_t> hashes;        // state hash after that many frames
  std::int64_t frameCount = 0;
  std::uint64_t endHash = 0;

  // Reads a replay file. Empty, with a line naming the file and what is wrong (another
  // format version, a damaged line, a missing end), when it cannot be played.
  static std::optional<Replay> Load(const std::string& path, std::string& error);
  // The same for a file's text already read; path only names it in the error.
  static std::optional<Replay> FromText(std::string_view text, const std::string& path, std::string& error);
};

// Writes a recording as the run goes. Lines are buffered by the C library; a run that is
// killed leaves a file without its end line, which Load refuses as unfinished.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
  bool isOpen() const { return file_ != nullptr; }

  void FrameTime(std::int64_t frame, float dt);
  void ScreenSize(std::int64_t frame, int width, int height);
  void Input(std::int64_t frame, const std::vector<InputEvent>& events);
  void Hash(std::int64_t frames, std::uint64_t hash);
  // Writes the end line and closes; false when anything could not be written.
  bool Close(std::int64_t frames, std::uint64_t hash, std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::optional<float> lastDt_;
  std::pair<int, int> lastSize_{0, 0};
};

// 64-bit FNV-1a over the bytes handed to it: a state hash that is the same on every run of
// the same build, whatever the run mode.
class StateHasher {
 public:
  void Bytes(const void* data, std::size_t size);
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v);
  void Vector(const Vector3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// "0123456789abcdef": sixteen hex digits, as the exit line and the replay file write a hash.
std::string HashText(std::uint64_t hash);

}  // namespace eng
