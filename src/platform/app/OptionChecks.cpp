// Command-line checks with messages a person can read.
#include "platform/app/OptionChecks.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Builds validators that return an empty string to accept a value, or a message joining Got's text
// with what the option takes. The strict parsers ParseWhole and ParseReal must consume the whole
// text before a range is looked at. ParseSize builds on ParseWhole and Size builds on ParseSize.
std::string Got(const std::string& s) { return "got '" + s + "', expected "; }

bool ParseWhole(const std::string& s, long long& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // The end pointer check refuses "12x", where from_chars stops after 12 and reports no error.
  return ec == std::errc() && p == end && !s.empty();
}

// A plain decimal number, all of s. strtod rather than from_chars: the browser build's C++
// library has no floating-point from_chars. Hexadecimal and leading blanks, which strtod would
// take, are refused as from_chars refuses them.
bool ParseReal(const std::string& s, double& v) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s.find_first_of("xX") != std::string::npos)
    return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno != ERANGE;
}

}  // namespace

CLI::Validator WholeNumber(long long min, long long max) {
  const std::string allowed = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  // The lambda captures by copy because the validator is used after this function has returned.
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        long long v = 0;
        if (!ParseWhole(s, v) || v < min || v > max) return Got(s) + allowed;
        return {};
      },
      "");
}

CLI::Validator Seconds(double max) {
  char text[64];
  std::snprintf(text, sizeof(text), "a number of seconds above 0 and at most %g", max);
  const std::string allowed = text;
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        double v = 0;
        if (!ParseReal(s, v) || !std::isfinite(v) || v <= 0 || v > max) return Got(s) + allowed;
        return {};
      },
      "");
}

CLI::Validator WebAddress() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        for (const char* scheme : {"http://", "https://"})
          if (s.rfind(scheme, 0) == 0 && s.size() > std::char_traits<char>::length(scheme)) return {};
        return Got(s) + "an http:// or https:// address";
      },
      "");
}

// Splits at the first x, so "405x720x2" fails because "720x2" is not a whole number. Width and
// height are written only on success.
bool ParseSize(const std::string& s, int& width, int& height) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!ParseWhole(s.substr(0, x), w) || !ParseWhole(s.substr(x + 1), h)) return false;
  // This bound keeps the casts to int below from overflowing; Size applies the option's own limits
  // afterwards.
  if (w < 0 || h < 0 || w > 1000000 || h > 1000000) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

CLI::Validator Size(int min, int max) {
  const std::string allowed = "WIDTHxHEIGHT with each from " + std::to_string(min) + " to " + std::to_string(max) +
                              ", e.g. 405x720";
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        int w = 0, h = 0;
        if (!ParseSize(s, w, h) || w < min || h < min || w > max || h > max) return Got(s) + allowed;
        return {};
      },
      "");
}

std::string OneLineFailure(const CLI::App*, const CLI::Error& e) {
  return std::string(e.what()) + " (see --help)\n";
}

}  // namespace eng
