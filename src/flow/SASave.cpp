// The save file operations of the facade: Load, Save, the first-start check and the gem count.
#include <algorithm>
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

// Whether this run may write the save file of a folder. A run writes it only while it holds
// the folder's lock, and only if it read what was there (or found nothing): a second copy of
// the game, or one that could not read the file for its own trouble (out of file descriptors,
// say), would otherwise put back progress older than the file's. Once refused, a run stays
// refused for that folder: the other copy quitting later does not make what this one read
// at its start any newer.
struct SaveRight {
  std::string path;
  bool mayWrite = false;
  std::string why;  // when it may not
};

SaveRight& Right() {
  static SaveRight right;
  return right;
}

void Refuse(const std::string& why) {
  Right().mayWrite = false;
  Right().why = why;
}

// Takes (or checks) the lock on path; false, with the run refused, when this game does not hold it.
bool HoldLock(const std::string& path) {
  std::string error;
  switch (SaveFile::TakeLock(path, error)) {
    case SaveFile::Lock::Held:
    case SaveFile::Lock::Unsupported: return true;  // no locks here at all: as good as it gets
    case SaveFile::Lock::Taken:
    case SaveFile::Lock::Unavailable: Refuse(error); return false;
  }
  return false;
}

// The first claim of a run on a folder.
void Claim(const std::string& path) {
  Right() = {path, true, {}};
  if (HoldLock(path)) {
    SaveFile::RemoveStaleTemporaries(path);
    return;
  }
  eng::Log::Warning(Right().why + ": this game reads the progress but will not save it in this run");
}

// Keeps the defaults, and keeps the file: it may hold progress a later version can read.
void RejectSave(const std::string& path, const std::string& reason) {
  if (!Right().mayWrite) {  // not this run's file to move
    eng::Log::Warning("save file " + path + " cannot be read (" + reason + "): starting from default progress");
    return;
  }
  std::string moveError;
  std::string movedTo = SaveFile::MoveAside(path, moveError);
  std::string where = movedTo.empty() ? "; it could not be moved aside (" + moveError + ") and will be replaced"
                                      : "; it was moved to " + movedTo;
  eng::Log::Warning("save file " + path + " cannot be read (" + reason + "): starting from default progress" + where);
}

// The file may be perfectly good: it stays where it is, and this run must not save over it.
void LeaveSave(const std::string& path, const std::string& reason) {
  Refuse("the save file could not be read at the start (" + reason + ")");
  eng::Log::Warning("save file " + path + " cannot be read now (" + reason +
                    "): it is left as it is, and this run starts from default progress without saving");
}

}  // namespace

std::string SA::Hide::SavePath() { return eng::Application::persistentDataPath + Config::Settings::saveDataFileName; }

void SA::Hide::Load() {
  if (eng::Application::persistentDataPath.empty()) return;  // no folder: the app has said so
  const std::string path = SavePath();
  Claim(path);
  std::vector<std::uint8_t> bytes;
  std::string error;
  StandardAssets::Data data;
  switch (SaveFile::Read(path, SaveFormat::maxFileBytes, bytes, error)) {
    case eng::FileRead::Missing: return;  // first run
    case eng::FileRead::Unavailable: LeaveSave(path, error); return;
    case eng::FileRead::Failed: RejectSave(path, error); return;
    case eng::FileRead::Ok: break;
  }
  if (!SaveFormat::Deserialize(bytes, data, error)) {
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
  if (Right().path != path) Claim(path);
  else if (Right().mayWrite) HoldLock(path);  // still ours: the folder may have been made anew
  if (!Right().mayWrite) {
    eng::Log::Warning("progress not saved: " + Right().why);
    return;
  }
  std::string error;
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
