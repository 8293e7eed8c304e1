// What the level flow reports: the start and finish of a level and the run's end events.
#include <gtest/gtest.h>

#include "PhaseFixture.h"
#include "flow/Config.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsFixture.h"

namespace test {
namespace {

using eng::AnalyticsValue;

class LevelEvents : public PhaseTest {
 protected:
  static const eng::AnalyticsEvent& Last(const char* service, const char* name) {
    auto events = eng::Analytics::Sent(service, name);
    EXPECT_FALSE(events.empty()) << name;
    static const eng::AnalyticsEvent none;
    return events.empty() ? none : *events.back();
  }
  static AnalyticsValue Param(const eng::AnalyticsEvent& e, const char* key) {
    const AnalyticsValue* v = e.Find(key);
    EXPECT_TRUE(v) << key;
    return v ? *v : AnalyticsValue{};
  }
};

TEST_F(LevelEvents, TheFirstStartOfAnInstallationReportsLevelZeroAndTheFirstStartOnce) {
  StartRun();
  const auto& start = Last("AppMetrica", "level_start");
  std::vector<std::string> keys;
  for (auto& [k, v] : start.params) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_count", "level_loop", "level_random",
                                            "level_type"}));
  EXPECT_EQ(Param(start, "level_number"), AnalyticsValue(0));
  EXPECT_EQ(Param(start, "level_count"), AnalyticsValue(1));
  EXPECT_EQ(Param(start, "level_loop"), AnalyticsValue(0));
  EXPECT_EQ(Param(start, "level_random"), AnalyticsValue(false));
  EXPECT_EQ(Param(start, "level_type"), AnalyticsValue(std::string("normal")));
  EXPECT_EQ(eng::Analytics::Sent("Facebook", "FIRST").size(), 1u);
  EXPECT_GE(eng::Analytics::flushCount("AppMetrica"), 1);

  // Saved at the tap: the count of starts and that the first start is behind us.
  Values::allLevels = 0;
  Values::firstStart = true;
  SA::Hide::Load();
  EXPECT_EQ(Values::allLevels, 1);
  EXPECT_FALSE(Values::firstStart);

  // The next level's start is no first start.
  SA::End(true, 0.0f);
  Step();
  GameScript::scr->Option();
  Step();
  StartRun();
  EXPECT_EQ(eng::Analytics::Sent("Facebook", "FIRST").size(), 1u);
  EXPECT_EQ(Param(Last("AppMetrica", "level_start"), "level_number"), AnalyticsValue(1));
  EXPECT_EQ(Param(Last("AppMetrica", "level_start"), "level_count"), AnalyticsValue(2));
}

TEST_F(LevelEvents, LosingLevelThirtyReportsItsNumberAndTheSecondLoop) {
  Values::currentLevel = 30;
  StartRun();
  SA::End(false, 0.0f);
  Step();
  GameScript::scr->Option();
  const auto& finish = Last("AppMetrica", "level_finish");
  EXPECT_EQ(Param(finish, "level_number"), AnalyticsValue(30));
  EXPECT_EQ(Param(finish, "level_loop"), AnalyticsValue(1));
  EXPECT_EQ(Param(finish, "result"), AnalyticsValue(std::string("lose")));
  EXPECT_EQ(Param(finish, "continue"), AnalyticsValue(0));
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "level_number: 30"), 1);
}

TEST_F(LevelEvents, EveryRunEndReportsTheLevelEndToFacebookEvenALoss) {
  StartRun();
  Step(30);
  SA::End(false, 1.0f);
  const auto& completed = Last("Facebook", "LevelCompleted");
  EXPECT_EQ(Param(completed, "level"), AnalyticsValue(0));
  const auto& data = Last("Facebook", "LevelData");
  EXPECT_EQ(data.valueToSum, std::optional<float>(1.0f));
  EXPECT_EQ(Param(data, "completed"), AnalyticsValue(false));
  EXPECT_EQ(Param(data, "level"), AnalyticsValue(0));
  // The two frames of the tap that started the run, and thirty more.
  EXPECT_NEAR(std::get<float>(Param(data, "neededtime")), 32.0f / 60.0f, 1e-3f);
}

TEST_F(LevelEvents, WithEventsSwitchedOffOnlyTheFacebookEventsStop) {
  Config::Settings::logEvents = false;
  StartRun();
  SA::End(false, 0.0f);
  Config::Settings::logEvents = true;
  EXPECT_TRUE(eng::Analytics::Sent("Facebook", "LevelCompleted").empty());
  EXPECT_TRUE(eng::Analytics::Sent("Facebook", "FIRST").empty());
  EXPECT_EQ(eng::Analytics::Sent("AppMetrica", "level_start").size(), 1u);
  EXPECT_EQ(CountLog(eng::LogLevel::Error, "Events sind ausgeschaltet"), 2);
}

TEST_F(LevelEvents, ARewardedRevivesShowsAsAContinueInTheFinish) {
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
  SA::End(false, 0.0f);
  Step();
  GameScript::scr->Option();
  EXPECT_EQ(Param(Last("AppMetrica", "level_finish"), "continue"), AnalyticsValue(1));
}

}  // namespace
}  // namespace test
