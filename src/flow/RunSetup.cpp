// The recorded set-up of a run: the options, and the save file's bytes as hexadecimal text.
#include "flow/RunSetup.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "flow/SA.h"
#include "flow/SaveFile.h"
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

bool FromHex(const std::string& text, std::vector<std::uint8_t>& out) {
  if (text.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    if (std::sscanf(text.c_str() + i, "%2x", &value) != 1) return false;
    out.push_back(static_cast<std::uint8_t>(value));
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
  const std::string path = SA::Hide::SavePath();
  if (std::filesystem::exists(std::filesystem::symlink_status(path)) && SaveFile::Read(path, 64 * 1024, bytes, error))
    json["save"] = Hex(bytes);
  else
    json["save"] = nullptr;
  return json;
}

bool ReadSetup(const nlohmann::json& json, RunSetup& setup, std::string& error) {
  try {
    const nlohmann::json& level = json.at("level");
    setup.level = level.is_null() ? std::nullopt : std::optional<int>(level.get<int>());
    setup.edition = json.at("edition").get<std::string>();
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
