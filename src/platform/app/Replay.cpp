// Writing and reading replay files, and the state hash.
#include "platform/app/Replay.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Files.h"

namespace eng {
namespace {

constexpr const char* kMagic = "QUORVEL REPLAY";

// What the header may hold: the ranges the command line takes for the same values.
constexpr double kMaxFrameTime = 1.0;  // --fixed-dt
constexpr int kMinSide = 16, kMaxSide = 8192;  // --size
// A frame line's time: a window stalls now and then, but never for minutes on end; a
// window replay waits out each frame's time.
constexpr float kMaxLineFrameTime = 60.0f;

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Key names in KeyCode order, so files stay readable and survive a reordered enum.
const std::array<std::string, kKeyCount>& KeyNames() {
  // The slots are filled by position: 10 fixed names, 10 digits, 26 letters and 12 function keys,
  // 58 in all. A key added to the enum needs its name at the same index here, or Input would write
  // the wrong name.
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> n;
    const char* fixed[] = {"None", "Space", "Return", "Escape", "Backspace", "Tab",
                           "LeftArrow", "RightArrow", "UpArrow", "DownArrow"};
    int i = 0;
    for (const char* f : fixed) n[static_cast<std::size_t>(i++)] = f;
    for (char d = '0'; d <= '9'; ++d) n[static_cast<std::size_t>(i++)] = std::string("Alpha").append(1, d);
    for (char c = 'A'; c <= 'Z'; ++c) n[static_cast<std::size_t>(i++)] = std::string(1, c);
    for (int f = 1; f <= 12; ++f) n[static_cast<std::size_t>(i++)] = std::string("F").append(std::to_string(f));
    return n;
  }();
  return names;
}

std::optional<KeyCode> KeyNamed(const std::string& name) {
  const auto& names = KeyNames();
  for (int i = 0; i < kKeyCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

// Case carries meaning: k is a key press and K its release. ReadLine switches on the same letters,
// so a change here must be made there too.
char EventCode(InputEvent::Type t) {
  switch (t) {
    case InputEvent::Type::PointerDown: return 'd';
    case InputEvent::Type::PointerUp: return 'u';
    case InputEvent::Type::PointerMove: return 'm';
    case InputEvent::Type::KeyDown: return 'k';
    case InputEvent::Type::KeyUp: return 'K';
  }
  return 'm';
}

bool ParseHash(const std::string& text, std::uint64_t& out) {
  // HashText pads to 16 digits, so a shorter text means a damaged hash.
  if (text.size() != 16) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text.c_str(), &end, 16);
  return errno == 0 && end == text.c_str() + text.size();
}

bool Finite(float v) { return std::isfinite(v); }

// Reads one body line into the replay; false with the problem when the line is damaged.
bool ReadLine(const std::string& line, Replay& r, std::int64_t& lastFrame, std::string& problem) {
  std::istringstream in(line);
  std::string first, code;
  in >> first;
  if (first == "end") {
    std::string hash;
    if (!(in >> r.frameCount >> hash) || !ParseHash(hash, r.endHash) || r.frameCount < lastFrame) {
      problem = "a damaged end line";
      return false;
    }
    return true;
  }
  char* end = nullptr;
  const long long frame = std::strtoll(first.c_str(), &end, 10);
  if (first.empty() || *end != '\0' || frame < 0 || frame < lastFrame || !(in >> code) || code.size() != 1) {
    problem = "not a frame line";
    return false;
  }
  lastFrame = frame;
  auto at = [&]() -> ReplayFrame& { return r.frames.Add(frame); };  // a hash line adds no frame
  float x = 0, y = 0;
  switch (code[0]) {
    case 't':
      if (!(in >> x) || !Finite(x) || x < 0.0f || x > kMaxLineFrameTime) return problem = "a bad frame time", false;
      at().dt = x;
      return true;
    case 's': {
      int w = 0, h = 0;
      if (!(in >> w >> h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return problem = "a bad screen size", false;
      at().screenSize = std::make_pair(w, h);
      return true;
    }
    case 'h': {
      std::string hash;
      std::uint64_t value = 0;
      if (!(in >> hash) || !ParseHash(hash, value)) return problem = "a bad state hash", false;
      r.hashes[frame] = value;
      return true;
    }
    case 'd':
    case 'u':
    case 'm': {
      if (!(in >> x >> y) || !Finite(x) || !Finite(y)) return problem = "a bad pointer position", false;
      InputEvent e;
      e.type = code[0] == 'd' ? InputEvent::Type::PointerDown
               : code[0] == 'u' ? InputEvent::Type::PointerUp
                                : InputEvent::Type::PointerMove;
      e.position = {x, y};
      at().input.push_back(e);
      return true;
    }
    case 'k':
    case 'K': {
      std::string name;
      auto key = (in >> name) ? KeyNamed(name) : std::nullopt;
      if (!key) return problem = "an unknown key", false;
      at().input.push_back({code[0] == 'k' ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, *key});
      return true;
    }
    default: problem = "an unknown line kind '" + code + "'"; return false;
  }
}

}  // namespace

std::string HashText(std::uint64_t hash) {
  // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

// Each byte is mixed into the result of those before it, so the order of calls matters: the same
// values added in another order generally give another hash.
void StateHasher::Bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash_ ^= p[i];
    hash_ *= 1099511628211ull;
  }
}

// Hashes the bits of the float, so even a difference in the last digit counts as another state.
void StateHasher::Float(float v) {
  if (v == 0.0f) v = 0.0f;  // -0 and 0 are the same place
  Bytes(&v, sizeof v);
}

// ---- reading ----------------------------------------------------------------------------------

ReplayFrame& ReplayFrames::Add(std::int64_t frame) {
  if (frames_.empty() || frames_.back().first != frame) frames_.emplace_back(frame, ReplayFrame{});
  return frames_.back().second;
}

const ReplayFrame* ReplayFrames::Find(std::int64_t frame) const {
  auto it = std::lower_bound(frames_.begin(), frames_.end(), frame,
                             [](const auto& entry, std::int64_t f) { return entry.first < f; });
  return it != frames_.end() && it->first == frame ? &it->second : nullptr;
}

const ReplayFrame& ReplayFrames::at(std::int64_t frame) const {
  if (const ReplayFrame* f = Find(frame)) return *f;
  throw std::out_of_range("no replay entry for frame " + std::to_string(frame));
}

namespace {

// Reads the header line; false with the problem. Values out of the range the command
// line takes are refused rather than wrapped or played.
bool ReadHeader(const std::string& line, ReplayHeader& header, std::string& problem) {
  const nlohmann::json h = nlohmann::json::parse(line, nullptr, false);
  if (h.is_discarded() || !h.is_object()) return problem = "a bad header (not a JSON object)", false;
  auto bad = [&](const std::string& what) { return problem = "a bad header (" + what + ")", false; };
  if (!h.contains("game") || !h["game"].is_string()) return bad("no game version");
  const auto& seed = h.contains("seed") ? h["seed"] : nlohmann::json();
  if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xFFFFFFFFull)
    return bad("the seed must be a whole number from 0 to 4294967295");
  const auto& frameTime = h.contains("frameTime") ? h["frameTime"] : nlohmann::json();
  if (!frameTime.is_number() || !(frameTime.get<double>() >= 0.0 && frameTime.get<double>() <= kMaxFrameTime))
    return bad("the frame time must be 0, or seconds up to 1");
  const auto& size = h.contains("size") ? h["size"] : nlohmann::json();
  auto side = [](const nlohmann::json& v) {
    return v.is_number_unsigned() && v.get<std::uint64_t>() >= kMinSide && v.get<std::uint64_t>() <= kMaxSide;
  };
  if (!size.is_array() || size.size() != 2 || !side(size[0]) || !side(size[1]))
    return bad("the size must be two whole numbers of pixels from 16 to 8192");
  if (h.contains("ads") && !h["ads"].is_string()) return bad("the ad network settings must be JSON text");
  if (h.contains("setup") && !h["setup"].is_object()) return bad("the set-up must be an object");
  header.gameVersion = h["game"].get<std::string>();
  header.seed = seed.get<std::uint32_t>();
  header.frameTime = frameTime.get<double>();
  header.width = size[0].get<int>();
  header.height = size[1].get<int>();
  header.ads = h.value("ads", std::string());
  header.setup = h.value("setup", nlohmann::json::object());
  if (header.ads.empty()) return true;
  try {
    AdNetworkSettings::FromJson(header.ads);
  } catch (const std::invalid_argument& e) {
    return problem = std::string("bad ad network settings (") + e.what() + ")", false;
  }
  return true;
}

// A recording keeps a state hash every kHashInterval frames: a stretch longer than that
// without one was not recorded, and would only make a damaged file play on for days.
bool CheckHashCover(const Replay& r, std::string& problem) {
  std::int64_t last = 0;
  for (const auto& [frame, hash] : r.hashes) {
    if (frame - last > Replay::kHashInterval) {
      problem = "no state hash from frame " + std::to_string(last) + " to frame " + std::to_string(frame) +
                ", though a recording keeps one every " + std::to_string(Replay::kHashInterval) + " frames";
      return false;
    }
    last = frame;
  }
  if (r.frameCount - last > Replay::kHashInterval) {
    problem = "its end line claims " + std::to_string(r.frameCount) + " frames, but its state hashes stop at frame " +
              std::to_string(last) + " (a recording keeps one every " + std::to_string(Replay::kHashInterval) +
              " frames)";
    return false;
  }
  return true;
}

// The next line of text from at on, without its line break; false at the end.
bool NextLine(std::string_view text, std::size_t& at, std::string& line) {
  if (at >= text.size()) return false;
  std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  line.assign(text.substr(at, end - at));
  at = end + 1;
  return true;
}

}  // namespace

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
  std::string text;
  switch (ReadRegularFile(path, kMaxBytes, text, error)) {
    case FileRead::Ok: return FromText(text, path, error);
    case FileRead::Missing: error = "replay " + path + " is not there"; return std::nullopt;
    case FileRead::Failed:
    case FileRead::Unavailable: error = "replay " + path + " " + error; return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Replay> Replay::FromText(std::string_view text, const std::string& path, std::string& error) {
  auto damaged = [&](int lineNo, const std::string& what) {
    error = "replay " + path + " is damaged: line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };

  std::size_t at = 0;
  std::string line;
  if (!NextLine(text, at, line) || line.rfind(kMagic, 0) != 0) {
    error = "replay " + path + " is not a replay file (it does not start with \"" + kMagic + "\")";
    return std::nullopt;
  }
  const std::string versionText = line.substr(std::strlen(kMagic));
  const int version = std::atoi(versionText.c_str());
  if (version != ReplayHeader::kVersion) {
    error = "replay " + path + " is format version" + versionText + "; this game reads version " +
            std::to_string(ReplayHeader::kVersion);
    return std::nullopt;
  }

  Replay r;
  std::string problem;
  if (!NextLine(text, at, line)) return damaged(2, "no header");
  if (!ReadHeader(line, r.header, problem)) return damaged(2, problem);

  std::int64_t lastFrame = 0;
  bool ended = false;
  int lineNo = 3;
  for (; NextLine(text, at, line); ++lineNo) {
    if (line.empty()) continue;
    if (ended) return damaged(lineNo, "lines after the end line");
    if (!ReadLine(line, r, lastFrame, problem)) return damaged(lineNo, problem);
    ended = line.rfind("end", 0) == 0;
  }
  if (!ended) {
    error = "replay " + path + " is damaged: it stops before its end line (was the recording cut short?)";
    return std::nullopt;
  }
  if (!CheckHashCover(r, problem)) return damaged(lineNo - 1, problem);
  return r;
}

// ---- writing ----------------------------------------------------------------------------------

ReplayWriter::~ReplayWriter() {
  if (file_) std::fclose(file_);
}

bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
  // Only a regular file of its own: a FIFO there would block the game, a link would have
  // the recording written over whatever it points at.
  std::string why;
  const int fd = OpenOwnFile(path, WriteMode::Replace, why);
  if (fd < 0 || !(file_ = ::fdopen(fd, "w"))) {
    if (fd >= 0) ::close(fd);
    error = "cannot write the replay " + path + ": it " + (fd < 0 ? why : std::strerror(errno));
    return false;
  }
  path_ = path;
  nlohmann::ordered_json h;
  h["game"] = header.gameVersion;
  h["seed"] = header.seed;
  h["frameTime"] = header.frameTime;
  h["size"] = {header.width, header.height};
  if (!header.ads.empty()) h["ads"] = header.ads;
  h["setup"] = header.setup;
  std::fprintf(file_, "%s %d\n%s\n", kMagic, ReplayHeader::kVersion, h.dump().c_str());
  lastSize_ = {header.width, header.height};
  if (header.frameTime > 0.0) lastDt_ = static_cast<float>(header.frameTime);
  return true;
}

// Writes a line only on a change: if 0.02 first applies at frame 100, one line covers it until the
// next change. Nine significant digits bring back exactly the same float.
void ReplayWriter::FrameTime(std::int64_t frame, float dt) {
  if (!file_ || (lastDt_ && *lastDt_ == dt)) return;
  lastDt_ = dt;
  std::fprintf(file_, "%" PRId64 " t %.9g\n", frame, static_cast<double>(dt));
}

void ReplayWriter::ScreenSize(std::int64_t frame, int width, int height) {
  if (!file_ || lastSize_ == std::make_pair(width, height)) return;
  lastSize_ = {width, height};
  std::fprintf(file_, "%" PRId64 " s %d %d\n", frame, width, height);
}

// Events keep their order within the frame, since ReadLine appends them in file order.
void ReplayWriter::Input(std::int64_t frame, const std::vector<InputEvent>& events) {
  if (!file_) return;
  for (const InputEvent& e : events) {
    const char code = EventCode(e.type);
    if (code == 'k' || code == 'K')
      std::fprintf(file_, "%" PRId64 " %c %s\n", frame, code, KeyNames()[static_cast<std::size_t>(e.key)].c_str());
    else
      std::fprintf(file_, "%" PRId64 " %c %.9g %.9g\n", frame, code, static_cast<double>(e.position.x),
                   static_cast<double>(e.position.y));
  }
}

void ReplayWriter::Hash(std::int64_t frames, std::uint64_t hash) {
  if (file_) std::fprintf(file_, "%" PRId64 " h %s\n", frames, HashText(hash).c_str());
}

// Returns true when nothing was being recorded, so callers need not check first.
bool ReplayWriter::Close(std::int64_t frames, std::uint64_t hash, std::string& error) {
  if (!file_) return true;
  std::fprintf(file_, "end %" PRId64 " %s\n", frames, HashText(hash).c_str());
  const bool ok = std::ferror(file_) == 0;
  // Buffered text may reach the disk only here, so a full disk can show up in fclose though ferror
  // saw nothing.
  const bool closed = std::fclose(file_) == 0;
  // Keeps the destructor from closing the file again and turns later writes into no-ops.
  file_ = nullptr;
  if (ok && closed) return true;
  error = "the replay " + path_ + " could not be written whole";
  return false;
}

}  // namespace eng
