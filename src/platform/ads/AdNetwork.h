// How our own ad network behaves. No real network is reachable from the game, so the ad
// mediation layer serves from this one: it takes time to start and to load (latency with
// jitter), fills only part of the requests, fails some displays, refreshes banners, and
// plays test creatives for set lengths. Everything it decides comes from this record and its
// seed, so two runs with the same settings see the same ads, and a test can script outcomes
// ("no fill five times, then fill").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// What the network answers to one load request.
enum class AdLoadOutcome { Fill, NoFill, Error };

struct AdKindSettings {
  float fillRate = 1.0f;  // chance that a load fills, once the script is used up
  // Answers to the first loads, in order; after it runs out the fill rate decides.
  std::vector<AdLoadOutcome> loadScript;
  // Answers to the first shows (true: it fails to display), then displayFailRate decides.
  std::vector<bool> displayFailScript;
  float displayFailRate = 0.0f;
};

struct AdNetworkSettings {
  // What a settings file or text may come to: the file's size, a scripted list's answers once
  // its repeated groups are written out, and how deep those groups may nest.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxScriptLength = 10000;
  static constexpr int kMaxScriptDepth = 4;

  std::uint32_t seed = 0;
  bool seedGiven = false;     // false: the app's --seed is used
  float initSeconds = 0.3f;   // from initialise to "initialised"
  float latency = 0.6f;       // a load takes latency plus up to jitter seconds
  float jitter = 0.4f;
  float interstitialSeconds = 5.0f;  // the interstitial's progress line runs this long
  float rewardedSeconds = 10.0f;     // the rewarded video's length; the reward comes at its end
  float closeAfterSeconds = 3.0f;    // the close button appears this long after an ad opens
  float bannerRefreshSeconds = 30.0f;
  // Some networks report a closed video before its reward; this one can too.
  bool rewardAfterHidden = false;
  // Where a tap on a creative leads.
  std::string clickUrl = "https://example.com/quorvel-test-ad";
  AdKindSettings interstitial, rewarded, banner;

  // The JSON text the settings were read from (empty for the defaults): what a recording of
  // the run keeps, so its replay meets the same network.
  std::string source;

  // Reads settings from JSON text (an object; every key optional). Throws
  // std::invalid_argument with a message naming the bad key.
  static AdNetworkSettings FromJson(const std::string& text);
  // The --ads option: JSON text when it starts with '{', else the path of a JSON file.
  static AdNetworkSettings FromOption(const std::string& option);
};

// The network's dice: a small generator of its own, so that the ads never take numbers from
// (or give them to) the game's random sequence.
class AdDice {
 public:
  explicit AdDice(std::uint32_t seed = 0) { Seed(seed); }
  void Seed(std::uint32_t seed);
  // In [0, 1).
  double Next();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace eng
