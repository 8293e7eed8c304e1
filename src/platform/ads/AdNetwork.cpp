// Reading the ad network's settings, and its dice.
#include "platform/ads/AdNetwork.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Files.h"

namespace eng {
namespace {

using nlohmann::json;

// Turns a JSON text, given directly or through a file, into checked network settings, and supplies
// the random numbers that decide fills and failures. FromOption picks the source and FromJson
// reads it: general values first, then the sections for each ad kind, which override them. The
// small readers keep the fallback when a key is absent and end in Bad when a value is wrong, so a
// caller gets either complete settings or an invalid_argument naming the key. AdDice stands apart
// and depends only on its seed.
[[noreturn]] void Bad(const std::string& key, const std::string& why) {
  throw std::invalid_argument("ad network setting \"" + key + "\": " + why);
}

float Seconds(const json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 3600.0) Bad(key, "expected seconds from 0 to 3600");
  return v.get<float>();
}

// key is just the prefix for the message, such as "rewarded."; the lookup uses name alone.
float Chance(const json& j, const std::string& key, const char* name, float fallback) {
  if (!j.contains(name)) return fallback;
  const json& v = j[name];
  if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) Bad(key + name, "expected a number from 0 to 1");
  return v.get<float>();
}

AdLoadOutcome Outcome(const json& v, const std::string& key) {
  // Comparing a JSON value of another type with a string is simply false, so a number or null also
  // ends in Bad.
  if (v == "fill") return AdLoadOutcome::Fill;
  if (v == "nofill") return AdLoadOutcome::NoFill;
  if (v == "error") return AdLoadOutcome::Error;
  Bad(key, "expected \"fill\", \"nofill\" or \"error\"");
}

// A list written out, or {"repeat": N, "of": [...]} for long runs of the same answers. Groups
// may nest, but the whole list may not grow past kMaxScriptLength answers, nor nest deeper
// than kMaxScriptDepth: a few repeats of repeats would otherwise ask for gigabytes.
template <class T, class Read>
std::vector<T> Script(const json& j, const std::string& key, Read read, int depth = 1) {
  std::vector<T> out;
  if (!j.is_array()) Bad(key, "expected a list");
  if (depth > AdNetworkSettings::kMaxScriptDepth)
    Bad(key, "repeated groups nest more than " + std::to_string(AdNetworkSettings::kMaxScriptDepth) + " deep");
  auto tooLong = [&] {
    Bad(key, "the list comes to more than " + std::to_string(AdNetworkSettings::kMaxScriptLength) + " answers");
  };
  for (const json& item : j) {
    if (item.is_object()) {
      if (!item.contains("repeat") || !item["repeat"].is_number_unsigned() || item["repeat"].get<std::uint64_t>() > 10000)
        Bad(key, "a repeated group needs \"repeat\" from 0 to 10000");
      const std::vector<T> group = Script<T>(item.value("of", json::array()), key, read, depth + 1);
      const std::uint64_t times = item["repeat"].get<std::uint64_t>();
      if (!group.empty() && times > (AdNetworkSettings::kMaxScriptLength - out.size()) / group.size()) tooLong();
      for (std::uint64_t n = times; n > 0; --n) out.insert(out.end(), group.begin(), group.end());
    } else {
      if (out.size() >= AdNetworkSettings::kMaxScriptLength) tooLong();
      out.push_back(read(item, key));
    }
  }
  return out;
}

void ReadKind(const json& j, const char* name, AdKindSettings& kind) {
  if (!j.contains(name)) return;
  const json& k = j[name];
  const std::string key = std::string(name) + ".";
  if (!k.is_object()) Bad(name, "expected an object");
  // The fallback is the value already in kind, so the general rates must have been copied there
  // before this runs.
  kind.fillRate = Chance(k, key, "fillRate", kind.fillRate);
  kind.displayFailRate = Chance(k, key, "displayFailRate", kind.displayFailRate);
  if (k.contains("loads")) kind.loadScript = Script<AdLoadOutcome>(k["loads"], key + "loads", Outcome);
  if (k.contains("displays"))
    kind.displayFailScript = Script<bool>(k["displays"], key + "displays", [](const json& v, const std::string& at) {
      if (v == "ok") return false;
      if (v == "fail") return true;
      Bad(at, "expected \"ok\" or \"fail\"");
    });
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const std::string& text) {
  if (text.size() > kMaxFileBytes)
    throw std::invalid_argument("ad network settings are more than " + std::to_string(kMaxFileBytes) + " bytes");
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) throw std::invalid_argument("ad network settings are not valid JSON");
  if (!j.is_object()) throw std::invalid_argument("ad network settings must be a JSON object");
  AdNetworkSettings s;
  s.source = text;
  if (j.contains("seed")) {
    if (!j["seed"].is_number_unsigned() || j["seed"].get<std::uint64_t>() > 0xFFFFFFFFull)
      Bad("seed", "expected a whole number from 0 to 4294967295");
    s.seed = j["seed"].get<std::uint32_t>();
    s.seedGiven = true;
  }
  s.initSeconds = Seconds(j, "initSeconds", s.initSeconds);
  s.latency = Seconds(j, "latency", s.latency);
  s.jitter = Seconds(j, "jitter", s.jitter);
  s.interstitialSeconds = Seconds(j, "interstitialSeconds", s.interstitialSeconds);
  s.rewardedSeconds = Seconds(j, "rewardedSeconds", s.rewardedSeconds);
  s.closeAfterSeconds = Seconds(j, "closeAfterSeconds", s.closeAfterSeconds);
  s.bannerRefreshSeconds = Seconds(j, "bannerRefreshSeconds", s.bannerRefreshSeconds);
  if (j.contains("rewardAfterHidden")) {
    if (!j["rewardAfterHidden"].is_boolean()) Bad("rewardAfterHidden", "expected true or false");
    s.rewardAfterHidden = j["rewardAfterHidden"].get<bool>();
  }
  if (j.contains("clickUrl")) {
    if (!j["clickUrl"].is_string()) Bad("clickUrl", "expected an address");
    s.clickUrl = j["clickUrl"].get<std::string>();
  }
  const float fillRate = Chance(j, "", "fillRate", 1.0f);
  const float displayFailRate = Chance(j, "", "displayFailRate", 0.0f);
  for (AdKindSettings* k : {&s.interstitial, &s.rewarded, &s.banner}) {
    k->fillRate = fillRate;
    k->displayFailRate = displayFailRate;
  }
  ReadKind(j, "interstitial", s.interstitial);
  ReadKind(j, "rewarded", s.rewarded);
  ReadKind(j, "banner", s.banner);
  return s;
}

AdNetworkSettings AdNetworkSettings::FromOption(const std::string& option) {
  if (!option.empty() && option.front() == '{') return FromJson(option);
  std::string text, error;
  switch (ReadRegularFile(option, kMaxFileBytes, text, error)) {
    case FileRead::Ok: break;
    case FileRead::Missing: throw std::invalid_argument("the ad network settings file " + option + " is not there");
    case FileRead::Failed:
    case FileRead::Unavailable: throw std::invalid_argument("the ad network settings file " + option + " " + error);
  }
  try {
    return FromJson(text);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(option + ": " + e.what());
  }
}

// The XOR is reversible, so different seeds always start from different states.
void AdDice::Seed(std::uint32_t seed) { state_ = 0x9E3779B97F4A7C15ull ^ seed; }

// splitmix64: small, fast and good enough to decide fills.
double AdDice::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits are divided by 2 to the 53rd, which a double holds exactly. The result is at
  // least 0 and below 1, so a "less than" test against a rate of 1 always passes and against 0
  // never does.
  return double(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace eng
