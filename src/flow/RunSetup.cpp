// The recorded set-up of a run: the options, and the save file's bytes as hexadecimal text.
#include "flow/RunSetup.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "flow/SA.h"
#include "flow/SaveFile.h"
#include "flow/SaveFormat.h"
#include "ui_kit/EditionLooks.h"
#include "platform/core/Log.h"

namespace content {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    out += pair;
  }
  return out;
}

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits a byte, and no more bytes than a save file the game would read.
bool FromHex(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  if (text.size() % 2 != 0 || text.size() > 2 * SaveFormat::maxFileBytes) return false;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = Nibble(text[i]), low = Nibble(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

}  // namespace

nlohmann::json RecordSetup(const RunSetup& setup) {
  nlohmann::json json = nlohmann::json::object();
  json["level"] = setup.level ? nlohmann::json(*setup.level) : nlohmann::json();
  json["edition"] = setup.edition;
  json["acceptConsent"] = setup.acceptConsent;
  json["dev"] = setup.dev;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (SaveFile::Read(SA::Hide::SavePath(), SaveFormat::maxFileBytes, bytes, error) == eng::FileRead::Ok)
    json["save"] = Hex(bytes);
  else
    json["save"] = nullptr;
  return json;
}

bool ReadSetup(const nlohmann::json& json, RunSetup& setup, std::string& error) {
  try {
    const nlohmann::json& level = json.at("level");
    const bool whole = level.is_number_unsigned() ? level.get<std::uint64_t>() <= INT_MAX
                       : level.is_number_integer() && level.get<std::int64_t>() >= 0 && level.get<std::int64_t>() <= INT_MAX;
    if (!level.is_null() && !whole) {
      error = "its set-up is damaged (the level must be null or a whole number from 0 to " + std::to_string(INT_MAX) + ")";
      return false;
    }
    setup.level = level.is_null() ? std::nullopt : std::optional<int>(level.get<int>());
    setup.edition = json.at("edition").get<std::string>();
    if (!setup.edition.empty() && !EditionNamed(setup.edition)) {
      error = "its set-up is damaged (no edition is named \"" + setup.edition + "\")";
      return false;
    }
    setup.acceptConsent = json.value("acceptConsent", false);
    setup.dev = json.value("dev", false);
    std::vector<std::uint8_t> bytes;
    const nlohmann::json& save = json.at("save");
    if (!save.is_null() && !FromHex(save.get<std::string>(), bytes)) {
      error = "the recorded save file is damaged";
      return false;
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("its set-up is damaged (") + e.what() + ")";
    return false;
  }
  return true;
}

void RestoreSave(const nlohmann::json& json) {
  const std::string path = SA::Hide::SavePath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (json.contains("save") && json["save"].is_string() && FromHex(json["save"].get<std::string>(), bytes) &&
      !SaveFile::WriteAtomically(path, bytes, error))
    eng::Log::Error("the replay's save file cannot be put in place: " + error);
}

}  // namespace content
