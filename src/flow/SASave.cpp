// The save file operations of the facade: Load, Save, the first-start check and the gem count.
#include <filesystem>
#include <system_error>
#include <vector>

#include "flow/Config.h"
#include "flow/SA.h"
#include "flow/SaveFile.h"
#include "flow/SaveFormat.h"
#include "flow/Values.h"
#include "platform/app/DataFolder.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {

// A save is 235 bytes; anything this large is certainly something else and is not read in.
constexpr std::size_t maxSaveBytes = 64 * 1024;

StandardAssets::Data FromValues() {
  StandardAssets::Data d;
  d.privacyPolicyAccepted = Values::privacyPolicyAccepted;
  d.currentLevel = Values::currentLevel;
  d.soundOn = Values::soundOn;
  d.hapticOn = Values::hapticOn;
  d.allLevels = Values::allLevels;
  d.firstStart = Values::firstStart;
  d.gems = Values::gems;
  return d;
}

void ToValues(const StandardAssets::Data& d) {
  Values::privacyPolicyAccepted = d.privacyPolicyAccepted;
  Values::currentLevel = d.currentLevel;
  Values::soundOn = d.soundOn;
  Values::hapticOn = d.hapticOn;
  Values::firstStart = d.firstStart;
  Values::gems = d.gems;
  Values::allLevels = d.allLevels;
}

// Keeps the defaults, and keeps the file: it may hold progress a later version can read.
void RejectSave(const std::string& path, const std::string& reason) {
  std::string moveError;
  std::string movedTo = SaveFile::MoveAside(path, moveError);
  std::string where = movedTo.empty() ? "; it could not be moved aside (" + moveError + ") and will be replaced"
                                      : "; it was moved to " + movedTo;
  eng::Log::Warning("save file " + path + " cannot be read (" + reason + "): starting from default progress" + where);
}

}  // namespace

std::string SA::Hide::SavePath() { return eng::Application::persistentDataPath + Config::Settings::saveDataFileName; }

void SA::Hide::Load() {
  const std::string path = SavePath();
  std::error_code ec;
  auto status = std::filesystem::symlink_status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;  // first run
  if (ec) {
    eng::Log::Warning("save file " + path + " cannot be checked (" + ec.message() + "): starting from default progress");
    return;
  }

  std::vector<std::uint8_t> bytes;
  std::string error;
  StandardAssets::Data data;
  if (!SaveFile::Read(path, maxSaveBytes, bytes, error) || !SaveFormat::Deserialize(bytes, data, error)) {
    RejectSave(path, error);
    return;
  }
  ToValues(data);
}

void SA::Hide::Save() {
  eng::AudioListener::SetVolume(Values::soundOn ? 1.0f : 0.0f);
  const std::vector<std::uint8_t> bytes = SaveFormat::Serialize(FromValues());
  std::string error;
  if (!SaveFile::WriteAtomically(SavePath(), bytes, error)) {
    eng::Log::Warning("progress not saved: " + error);
    return;
  }
  eng::SyncDataFolder();
}

void SA::Hide::CheckFirstStart() {
  if (!Values::firstStart) return;
  SA::SendEvents(SA::EventType::FirstTimeStart, 0);
  Values::firstStart = false;
}

int SA::Hide::GetGems() { return Values::gems; }
