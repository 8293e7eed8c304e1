// The facade's analytics events: the level start and finish, and the Facebook events.
#include <string>

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "level/GameManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {

constexpr const char* kAppMetrica = "AppMetrica";
constexpr const char* kFacebook = "Facebook";

// The layout in play; 0 outside a game scene (a tool, a test without a level).
int LevelName() { return GameManager::scr ? GameManager::scr->l : 0; }

// The six parameters both level events start with.
eng::AnalyticsParams LevelParams(int levelNumber) {
  return {{"level_number", levelNumber},
          {"level_name", LevelName()},
          {"level_count", Values::allLevels},
          {"level_loop", Values::currentLevel / 29},
          {"level_random", false},
          {"level_type", std::string("normal")}};
}

void SendToAppMetrica(std::string name, eng::AnalyticsParams params) {
  eng::Analytics::ReportEvent({kAppMetrica, std::move(name), std::move(params), std::nullopt});
  eng::Analytics::SendEventsBuffer(kAppMetrica);
}

}  // namespace

void SA::SendEvents(EventType eventType, int level) {
  if (!Config::Settings::logEvents) {
    eng::Log::Error("Events sind ausgeschaltet. In Config.Settings logEvents true setzen.");
    return;
  }
  switch (eventType) {
    case EventType::FirstTimeStart: eng::Analytics::ReportEvent({kFacebook, "FIRST", {}, std::nullopt}); break;
    case EventType::LevelFinish: {
      eng::Analytics::ReportEvent({kFacebook, "LevelCompleted", {{"level", level}}, std::nullopt});
      eng::AnalyticsValue completed;
      if (Values::levelCompleted) completed = *Values::levelCompleted;
      eng::Analytics::ReportEvent(
          {kFacebook, "LevelData", {{"level", level}, {"neededtime", Values::neededTime}, {"completed", completed}}, 1.0f});
      break;
    }
  }
}

void SA::Appmetrica_level_start() {
  Values::allLevels = eng::Mathf::SaturatingAdd(Values::allLevels, 1);
  SendToAppMetrica("level_start", LevelParams(Values::currentLevel));
  Hide::Save();
}

void SA::Appmetrica_level_finish(const std::string& result, int time, int progress) {
  // A win has already moved currentLevel on; the level that was played is the one before.
  const int levelNumber = result == "win" ? Values::currentLevel - 1 : Values::currentLevel;
  eng::Log::Info("level_number: " + std::to_string(levelNumber));
  eng::AnalyticsParams params = LevelParams(levelNumber);
  params.emplace_back("continue", Initialize::cont);
  params.emplace_back("result", result);
  params.emplace_back("time", time);
  params.emplace_back("progress", progress);
  SendToAppMetrica("level_finish", std::move(params));
  Hide::Save();
}
