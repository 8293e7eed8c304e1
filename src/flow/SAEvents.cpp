// The facade's analytics events: the level start and finish, and the Facebook events.
#include <string>

#include "flow/Config.h"
#include "flow/GameHooks.h"
#include "flow/Initialize.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {

// The layout in play; 0 without a game that names it (a tool, a test without a level).
int LevelName() { return GameHooks::levelName ? GameHooks::levelName() : 0; }

// How many times the player has gone round the game's layouts before this level; 0 for a game
// that does not count its layouts.
int LevelLoop(int levelNumber) {
  const int size = GameHooks::levelCount ? GameHooks::levelCount() : 0;
  return size > 0 ? levelNumber / size : 0;
}

// The six parameters both level events start with.
eng::AnalyticsParams LevelParams(int levelNumber) {
  return {{"level_number", levelNumber},
          {"level_name", LevelName()},
          {"level_count", Values::allLevels},
          {"level_loop", LevelLoop(levelNumber)},
          {"level_random", false},
          {"level_type", std::string("normal")}};
}

void SendToAppMetrica(std::string name, eng::AnalyticsParams params) {
  eng::AppMetrica::ReportEvent(std::move(name), std::move(params));
  eng::AppMetrica::SendEventsBuffer();
}

}  // namespace

void SA::SendEvents(EventType eventType, int level) {
  if (!Config::Settings::logEvents) {
    eng::Log::Error("Events sind ausgeschaltet. In Config.Settings logEvents true setzen.");
    return;
  }
  switch (eventType) {
    case EventType::FirstTimeStart: eng::FacebookSdk::LogAppEvent("FIRST"); break;
    case EventType::LevelFinish: {
      eng::FacebookSdk::LogAppEvent("LevelCompleted", std::nullopt, {{"level", level}});
      eng::AnalyticsValue completed;
      if (Values::levelCompleted) completed = *Values::levelCompleted;
      eng::FacebookSdk::LogAppEvent("LevelData", 1.0f,
                                    {{"level", level}, {"neededtime", Values::neededTime}, {"completed", completed}});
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
  // A win has already moved currentLevel on; the level that was played is the one before,
  // and its loop is that level's too.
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
