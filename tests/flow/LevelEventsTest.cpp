// What the level flow reports, as the analytics services' queues receive it: the start and
// finish of a level and the run's end events.
#include <gtest/gtest.h>

#include <chrono>

#include "PhaseFixture.h"
#include "flow/Config.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventQueue.h"
#include "services/AdsFixture.h"

namespace test {
namespace {

using eng::AnalyticsValue;
using namespace std::chrono_literals;

class LevelEvents : public PhaseTest {
 protected:
  // The events of that service and name in its queue file, once the pipeline has written
  // everything reported so far.
  static std::vector<eng::QueuedEvent> Queued(const char* service, const char* name = nullptr) {
    EXPECT_TRUE(eng::Analytics::pipeline().WaitIdle(10s));
    std::vector<eng::QueuedEvent> out;
    for (auto& e : eng::ReadQueueFile(eng::QueueFileOf(eng::Analytics::QueueFolder(), service)).events)
      if (!name || e.event.name == name) out.push_back(std::move(e));
    return out;
  }
  static eng::QueuedEvent Last(const char* service, const char* name) {
    auto events = Queued(service, name);
    EXPECT_FALSE(events.empty()) << name;
    return events.empty() ? eng::QueuedEvent{} : events.back();
  }
  static AnalyticsValue Param(const eng::QueuedEvent& e, const char* key) {
    const AnalyticsValue* v = e.event.Find(key);
    EXPECT_TRUE(v) << key;
    return v ? *v : AnalyticsValue{};
  }
  static std::vector<std::string> Keys(const eng::QueuedEvent& e) {
    std::vector<std::string> keys;
    for (auto& [k, v] : e.event.params) keys.push_back(k);
    return keys;
  }
  // The number at the end of an event id: ids count the run's events across services.
  static int Seq(const eng::QueuedEvent& e) { return std::stoi(e.id.substr(e.id.rfind('-') + 1)); }

  void WinAndContinue() {
    SA::End(true, 0.0f);
    Step();
    GameScript::scr->Option();
    Step();
  }
  void LoseAndRetry() {
    SA::End(false, 0.0f);
    Step();
    GameScript::scr->Option();
    Step();
  }
};

TEST_F(LevelEvents, TheFirstStartOfAnInstallationReportsLevelZeroAndTheFirstStartAtTheSameTap) {
  StartRun();
  const eng::QueuedEvent start = Last("AppMetrica", "level_start");
  EXPECT_EQ(Keys(start), (std::vector<std::string>{"level_number", "level_name", "level_count", "level_loop",
                                                   "level_random", "level_type"}));
  EXPECT_EQ(Param(start, "level_number"), AnalyticsValue(0));
  EXPECT_EQ(Param(start, "level_count"), AnalyticsValue(1));
  EXPECT_EQ(Param(start, "level_loop"), AnalyticsValue(0));
  EXPECT_EQ(Param(start, "level_random"), AnalyticsValue(false));
  EXPECT_EQ(Param(start, "level_type"), AnalyticsValue(std::string("normal")));
  const auto first = Queued("Facebook", "FIRST");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].event.params.empty());
  EXPECT_FALSE(first[0].event.valueToSum);
  // The same tap: FIRST, then the level start, with nothing between them.
  EXPECT_EQ(Seq(start), Seq(first[0]) + 1);
  EXPECT_EQ(start.session, first[0].session);
  EXPECT_GE(eng::Analytics::flushCount("AppMetrica"), 1);

  // Saved at the tap: the count of starts and that the first start is behind us.
  Values::allLevels = 0;
  Values::firstStart = true;
  SA::Hide::Load();
  EXPECT_EQ(Values::allLevels, 1);
  EXPECT_FALSE(Values::firstStart);

  // The next level's start is no first start.
  WinAndContinue();
  StartRun();
  EXPECT_EQ(Queued("Facebook", "FIRST").size(), 1u);
  EXPECT_EQ(Param(Last("AppMetrica", "level_start"), "level_number"), AnalyticsValue(1));
  EXPECT_EQ(Param(Last("AppMetrica", "level_start"), "level_count"), AnalyticsValue(2));
}

TEST_F(LevelEvents, WinningTheFirstLevelAndContinuingReportsItsFinish) {
  StartRun();
  Initialize::playTime = 12.9f;
  Values::fillBar = 0.876f;
  WinAndContinue();
  const eng::QueuedEvent finish = Last("AppMetrica", "level_finish");
  EXPECT_EQ(Keys(finish), (std::vector<std::string>{"level_number", "level_name", "level_count", "level_loop",
                                                    "level_random", "level_type", "continue", "result", "time",
                                                    "progress"}));
  EXPECT_EQ(Param(finish, "level_number"), AnalyticsValue(0));
  EXPECT_EQ(Param(finish, "result"), AnalyticsValue(std::string("win")));
  EXPECT_EQ(Param(finish, "continue"), AnalyticsValue(0));
  EXPECT_EQ(Param(finish, "time"), AnalyticsValue(12));
  EXPECT_EQ(Param(finish, "progress"), AnalyticsValue(87));
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "level_number: 0"), 1);
}

// Both numbers of a win's finish belong to the level that was played, also for the last level
// of the catalogue, whose advanced number would already be in the next loop.
TEST_F(LevelEvents, AWinOnTheLastLevelOfTheCatalogueReportsItsOwnLoop) {
  Values::currentLevel = kLayouts - 1;
  StartRun();
  WinAndContinue();
  const eng::QueuedEvent finish = Last("AppMetrica", "level_finish");
  EXPECT_EQ(Param(finish, "level_number"), AnalyticsValue(kLayouts - 1));
  EXPECT_EQ(Param(finish, "level_loop"), AnalyticsValue(0));
  EXPECT_EQ(Values::currentLevel, kLayouts);
}

TEST_F(LevelEvents, LosingLevelThirtyReportsItsNumberAndTheSecondLoop) {
  Values::currentLevel = 30;
  StartRun();
  LoseAndRetry();
  const eng::QueuedEvent finish = Last("AppMetrica", "level_finish");
  EXPECT_EQ(Param(finish, "level_number"), AnalyticsValue(30));
  EXPECT_EQ(Param(finish, "level_loop"), AnalyticsValue(1));
  EXPECT_EQ(Param(finish, "result"), AnalyticsValue(std::string("lose")));
  EXPECT_EQ(Param(finish, "continue"), AnalyticsValue(0));
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "level_number: 30"), 1);
}

TEST_F(LevelEvents, EveryRunEndReportsTheLevelPlayedToFacebookEvenALoss) {
  Values::currentLevel = 3;
  StartRun();
  Step(30);
  SA::End(false, 1.0f);
  const eng::QueuedEvent completed = Last("Facebook", "LevelCompleted");
  EXPECT_EQ(Keys(completed), std::vector<std::string>{"level"});
  EXPECT_EQ(Param(completed, "level"), AnalyticsValue(3));
  const eng::QueuedEvent data = Last("Facebook", "LevelData");
  EXPECT_EQ(Keys(data), (std::vector<std::string>{"level", "neededtime", "completed"}));
  EXPECT_EQ(data.event.valueToSum, std::optional<float>(1.0f));
  EXPECT_EQ(Param(data, "completed"), AnalyticsValue(false));
  EXPECT_EQ(Param(data, "level"), AnalyticsValue(3));
  // The two frames of the tap that started the run, and thirty more.
  EXPECT_NEAR(std::get<float>(Param(data, "neededtime")), 32.0f / 60.0f, 1e-3f);
  EXPECT_EQ(Seq(data), Seq(completed) + 1);

  // A win reports the level it won, not the one it moves on to.
  Step(70);
  GameScript::scr->Option();
  Step();
  StartRun();
  SA::End(true, 0.0f);
  Step();
  EXPECT_EQ(Param(Last("Facebook", "LevelCompleted"), "level"), AnalyticsValue(3));
  EXPECT_EQ(Param(Last("Facebook", "LevelData"), "completed"), AnalyticsValue(true));
  EXPECT_EQ(Values::currentLevel, 4);
}

TEST_F(LevelEvents, WithEventsSwitchedOffOnlyTheFacebookEventsStop) {
  Config::Settings::logEvents = false;
  StartRun();
  SA::End(false, 0.0f);
  Config::Settings::logEvents = true;
  EXPECT_TRUE(Queued("Facebook").empty());
  EXPECT_EQ(Queued("AppMetrica", "level_start").size(), 1u);
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "Events sind ausgeschaltet. In Config.Settings logEvents true setzen."), 2);
}

TEST_F(LevelEvents, ARewardedReviveShowsAsAContinueInTheFinish) {
  StartAds(QuickAds());
  Step(60);  // the first video loads
  StartRun();
  SA::End(false, 0.0f);
  Step();
  GameScript::scr->OptionReward();
  // Watched to the end (two seconds), then closed.
  Step(150);
  EXPECT_EQ(Initialize::cont, 1);
  Tap(eng::AdMediation::onScreen().closeButton.center());
  EXPECT_FALSE(eng::AdMediation::onScreen().fullscreen);
  EXPECT_EQ(SA::rewardEvent.runtimeListenerCount(), 0);
  LoseAndRetry();
  EXPECT_EQ(Param(Last("AppMetrica", "level_finish"), "continue"), AnalyticsValue(1));
  // Two run ends, each reported to Facebook.
  EXPECT_EQ(Queued("Facebook", "LevelData").size(), 2u);
}

}  // namespace
}  // namespace test
