// Fixture for the template's tests: a fresh data folder and Values back at their defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/LoadScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/core/Application.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace test {

// Every field of Values, captured and put back.
struct ValuesState {
  bool privacyPolicyAccepted, soundOn, hapticOn, firstStart, hapticAvailable;
  int currentLevel, allLevels, gems;
  float neededTime, fillBar;
  std::optional<bool> levelCompleted;
  std::optional<int> savedLevel;

  static ValuesState Capture() {
    return {Values::privacyPolicyAccepted, Values::soundOn,      Values::hapticOn,  Values::firstStart,
            Values::hapticAvailable,       Values::currentLevel, Values::allLevels, Values::gems,
            Values::neededTime,            Values::fillBar,      Values::levelCompleted,
            Values::savedLevel};
  }
  void Restore() const {
    Values::privacyPolicyAccepted = privacyPolicyAccepted;
    Values::soundOn = soundOn;
    Values::hapticOn = hapticOn;
    Values::firstStart = firstStart;
    Values::hapticAvailable = hapticAvailable;
    Values::currentLevel = currentLevel;
    Values::allLevels = allLevels;
    Values::gems = gems;
    Values::neededTime = neededTime;
    Values::fillBar = fillBar;
    Values::levelCompleted = levelCompleted;
    Values::savedLevel = savedLevel;
  }
};

// Values as the program starts with them (all constant-initialised, so safe to read here).
inline const ValuesState defaultValues = ValuesState::Capture();

class FlowTest : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    defaultValues.Restore();
    ResetBoot();
    folder_ = std::make_unique<TempFolder>("flow");
    previousDataPath_ = eng::Application::persistentDataPath;
    eng::Application::persistentDataPath = folder_->string();
  }
  void TearDown() override {
    // The world goes first: its analytics pipeline writes into the folder until it stops.
    Harness::TearDown();
    eng::Application::persistentDataPath = previousDataPath_;
    folder_.reset();
    defaultValues.Restore();
    ResetBoot();
  }

  // The process-wide state of the boot, as a fresh process has it.
  static void ResetBoot() {
    SA::Hide::isGame = false;
    Initialize::scriptExists = false;
    Initialize::hapticReady = true;
    Initialize::cont = 0;
    SA::readyToShowIntersitial = false;
    SA::bannerReady = false;
    Config::Settings::nowInterstitialTime = 0.0f;
    LoadScript::maxOperation = 0;
    LoadScript::loadProgress = 0.0f;
    Config::MarketingSettings::showPrivacyPolicy = true;
  }

  std::string SavePath() const { return (*folder_ / "data.dat").string(); }
  std::filesystem::path Folder() const { return folder_->path(); }

  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::unique_ptr<TempFolder> folder_;
  std::string previousDataPath_;
};

}  // namespace test
