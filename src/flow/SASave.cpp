// The save file operations of the facade: Load, Save, the first-start check and the gem count.
#include <algorithm>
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
  d.currentLevel = Values::savedLevel.value_or(Values::currentLevel);
  d.soundOn = Values::soundOn;
  d.hapticOn = Values::hapticOn;
  d.allLevels = Values::allLevels;
  d.firstStart = Values::firstStart;
  d.gems = Values::gems;
  return d;
}

void ToValues(const StandardAssets::Data& d) {
  Values::privacyPolicyAccepted = d.privacyPolicyAccepted;
  // Only a damaged or hand-edited file holds a negative level; it would play as "LEVEL -4".
  Values::currentLevel = std::max(d.currentLevel, 0);
  Values::savedLevel.reset();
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
  if (eng::Application::persistentDataPath.empty()) return;  // no folder: the app has said so
  const std::string path = SavePath();
  std::string lockError;
  switch (SaveFile::TakeLock(path, lockError)) {
    case SaveFile::Lock::Held: SaveFile::RemoveStaleTemporaries(path); break;
    case SaveFile::Lock::Taken:
      eng::Log::Warning(lockError + ": this game reads the progress but will not save it");
      break;
    case SaveFile::Lock::Unavailable: break;  // a folder we cannot lock is one we cannot write either
  }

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
  if (eng::Application::persistentDataPath.empty()) {
    eng::Log::Warning("progress not saved: there is no data folder to keep it in");
    return;
  }
  const std::string path = SavePath();
  std::string error;
  if (SaveFile::TakeLock(path, error) == SaveFile::Lock::Taken) {
    eng::Log::Warning("progress not saved: " + error);
    return;
  }
  const std::vector<std::uint8_t> bytes = SaveFormat::Serialize(FromValues());
  if (!SaveFile::WriteAtomically(path, bytes, error)) {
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
