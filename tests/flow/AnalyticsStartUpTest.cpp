// The boot's start-ups of the four analytics services, and the game's events reaching a
// collector through them.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "FlowFixture.h"
#include "flow/Config.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/EventQueue.h"
#include "platform/core/SceneManager.h"
#include "support/LocalCollector.h"

namespace test {
namespace {

using namespace std::chrono_literals;

class AnalyticsStartUp : public FlowTest {
 protected:
  void TearDown() override {
    Config::Settings::analyticsURL.clear();
    FlowTest::TearDown();
  }
  static std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e["name"]);
    return out;
  }
};

TEST_F(AnalyticsStartUp, TheFourServicesStartAndFacebookReportsTheAppActivationBetweenFrames) {
  Initialize::LoadAnalytics();
  EXPECT_TRUE(eng::GameAnalyticsSdk::IsInitialized());
  EXPECT_TRUE(eng::AppsFlyerSdk::IsStarted());
  EXPECT_TRUE(eng::AppMetrica::IsActivated());
  EXPECT_EQ(world().GetSystem<eng::AnalyticsSystem>().session.timeout(), 10.0);
  const eng::AppMetricaConfig& c = world().GetSystem<eng::AnalyticsServicesSystem>().appMetricaConfig;
  EXPECT_EQ(c.apiKey, Config::Settings::AMKey);
  EXPECT_TRUE(c.crashReporting && c.locationTracking && c.logs && c.statisticsSending);
  EXPECT_FALSE(c.handleFirstActivationAsUpdate);
  // No key goes to the log.
  for (const LogLine& line : log()) {
    EXPECT_EQ(line.text.find(Config::Settings::AMKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(Config::Settings::AFKey), std::string::npos) << line.text;
  }

  // Facebook's answer comes on the frame thread, once the event queues are open.
  EXPECT_FALSE(eng::FacebookSdk::IsInitialized());
  ASSERT_TRUE(eng::Analytics::pipeline().WaitIdle(10s));
  EXPECT_FALSE(eng::FacebookSdk::IsInitialized());
  Step();
  EXPECT_TRUE(eng::FacebookSdk::IsInitialized());
  EXPECT_EQ(eng::Analytics::Sent("Facebook", "fb_mobile_activate_app").size(), 1u);
  // Started again (as by a second boot object), it only reports the activation.
  Initialize::LoadFacebookSDK();
  EXPECT_EQ(eng::Analytics::Sent("Facebook", "fb_mobile_activate_app").size(), 2u);

  // The activation object outlives scene loads.
  eng::SceneManager::Register(5, "Empty", [] {});
  world().LoadSceneNow(5);
  EXPECT_TRUE(world().FindObjectOfType<eng::AppMetricaActivation>());
  eng::SceneManager::ClearRegistry();
}

// The boot brings the services up in a fixed order: the four analytics services, Facebook
// first, then the ad mediation service.
TEST_F(AnalyticsStartUp, TheBootStartsTheServicesInOrder) {
  ClearLog();
  eng::GameObject::Create("Boot")->AddComponent<Initialize>()->LoadSDKs();
  const std::vector<std::string> order{"Facebook: initialising", "GameAnalytics: initialised", "AppsFlyer: initialised",
                                       "AppsFlyer: started", "AppMetrica: activated", "ads: initialising"};
  std::vector<std::string> seen;
  for (const LogLine& line : log())
    for (const std::string& start : order)
      if (line.level == eng::LogLevel::Info && line.text.rfind(start, 0) == 0) seen.push_back(start);
  EXPECT_EQ(seen, order);
}

TEST_F(AnalyticsStartUp, AFacebookThatCannotKeepEventsFailsToInitializeAndTheGameGoesOn) {
  // The data folder is a file: no queue folder can be made in it.
  const std::string blocked = (Folder() / "blocked").string();
  std::ofstream(blocked) << "x";
  eng::Application::persistentDataPath = blocked;
  Initialize::LoadFacebookSDK();
  ASSERT_TRUE(eng::Analytics::pipeline().WaitIdle(10s));
  Step();
  EXPECT_EQ(CountLog(eng::LogLevel::Info, "Failed to Initialize the Facebook SDK"), 1);
  EXPECT_FALSE(eng::FacebookSdk::IsInitialized());
  EXPECT_TRUE(eng::Analytics::Sent("Facebook", "fb_mobile_activate_app").empty());
  EXPECT_EQ(CountLog(eng::LogLevel::Warning, "cannot use the queue folder"), 1);
  eng::Application::persistentDataPath = Folder().string();
}

TEST_F(AnalyticsStartUp, WithACollectorSetTheGamesEventsArriveThereOnceAndInOrder) {
  LocalCollector collector;
  Config::Settings::analyticsURL = collector.url();
  Initialize::LoadAnalytics();
  SA::Appmetrica_level_start();
  SA::Appmetrica_level_finish("lose", 3, 40);
  SA::Appmetrica_level_start();
  ASSERT_TRUE(collector.WaitForEvents(3, 10s));
  ASSERT_TRUE(eng::Analytics::pipeline().WaitIdle(10s));
  std::vector<nlohmann::json> metrica;
  for (auto& e : collector.Events())
    if (e["service"] == "AppMetrica") metrica.push_back(e);
  EXPECT_EQ(Names(metrica), (std::vector<std::string>{"level_start", "level_finish", "level_start"}));
  EXPECT_EQ(metrica[1]["params"]["progress"], 40);
  EXPECT_EQ(metrica[2]["params"]["level_count"], 2);
  // Taken by the collector, so no longer queued.
  EXPECT_TRUE(eng::ReadQueueFile(eng::QueueFileOf(eng::Analytics::QueueFolder(), "AppMetrica")).events.empty());
}

}  // namespace
}  // namespace test
