// The paced interstitial on leaving an end panel, its reports, and the load back-off.
#include "services/AdsFixture.h"

namespace test {
namespace {

using R = AdReport;

TEST_F(AdsTest, ContinueShowsAnInterstitialOnlyAfterFortySecondsOfPlay) {
  Boot();
  Step(60 * 10);
  SA::ShowInterstitial();  // continue at 10 s
  Step();
  EXPECT_FALSE(Seen().fullscreen);
  EXPECT_TRUE(Reports("interstitial").empty());

  Step(60 * 30);  // 40 s of play
  ASSERT_TRUE(SA::readyToShowIntersitial);
  SA::ShowInterstitial();
  EXPECT_EQ(Reports("interstitial"), (std::vector<R>{{"video_ads_available", "interstitial", "success", "ad_on_continue", true},
                                       {"video_ads_started", "interstitial", "start", "ad_on_continue", true}}));
  Step();
  EXPECT_TRUE(Seen().fullscreen);
  EXPECT_FALSE(SA::readyToShowIntersitial);

  eng::Analytics::ClearRecord();
  SA::ShowInterstitial();  // right after: the pacing starts again
  EXPECT_TRUE(Reports("interstitial").empty());
}

TEST_F(AdsTest, PacingCountsGameTimeOnly) {
  Boot();
  eng::Time::timeScale = 0.0f;
  Step(60 * 50);
  EXPECT_FALSE(SA::readyToShowIntersitial);
  eng::Time::timeScale = 1.0f;
  Step(60 * 40 + 1);
  EXPECT_TRUE(SA::readyToShowIntersitial);
}

TEST_F(AdsTest, WithPacingPassedAndNothingLoadedThePressReportsNotAvailableAndAsksForALoad) {
  network.interstitial.loadScript = {eng::AdLoadOutcome::NoFill};
  network.interstitial.fillRate = 1.0f;
  Boot();
  Step(60 * 1);  // the first load failed; its retry is 2 s away
  ASSERT_FALSE(InterstitialReady());
  SA::readyToShowIntersitial = true;
  SA::ShowInterstitial();
  EXPECT_EQ(Reports("interstitial"), (std::vector<R>{{"video_ads_available", "interstitial", "not_available", "ad_on_continue", false}}));
  EXPECT_TRUE(SA::readyToShowIntersitial);  // the next chance may show one
  ASSERT_TRUE(StepUntil(InterstitialReady, 40));  // loaded on the press, not after the back-off
  SA::ShowInterstitial();
  Step();
  EXPECT_TRUE(Seen().fullscreen);
}

TEST_F(AdsTest, FailedLoadsRetryAfterTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds) {
  network.interstitial.loadScript.assign(8, eng::AdLoadOutcome::NoFill);
  network.interstitial.loadScript.push_back(eng::AdLoadOutcome::Fill);
  network.interstitial.loadScript.push_back(eng::AdLoadOutcome::NoFill);
  Boot();
  // When each load is asked for, in network seconds.
  std::vector<double> asked;
  auto& events = eng::AdMediation::interstitial();
  events.loadFailed.AddPersistentListener([&](const std::string&, int code) {
    EXPECT_EQ(code, eng::AdMediation::kNoFill);
    asked.push_back(world().GetSystem<eng::AdMediationSystem>().now());
  });
  bool filled = false;
  events.loaded.AddPersistentListener([&](const std::string&) { filled = true; });
  ASSERT_TRUE(StepUntil([&] { return filled; }, 60 * 400));
  EXPECT_EQ(boot->interstitialRetryAttempt, 0);
  ASSERT_EQ(asked.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i + 1 < asked.size(); ++i)
    EXPECT_NEAR(asked[i + 1] - asked[i], expected[i] + network.latency, 0.05) << "after failure " << i + 1;

  // A success resets the wait: the next failure retries after 2 s again.
  SA::readyToShowIntersitial = true;
  SA::ShowInterstitial();
  CloseWhenPossible();  // the close loads the next one, which fails
  asked.clear();
  ASSERT_TRUE(StepUntil([&] { return asked.size() == 1; }, 120));
  EXPECT_EQ(boot->interstitialRetryAttempt, 1);
  EXPECT_FLOAT_EQ(Initialize::RetryDelay(boot->interstitialRetryAttempt), 2.0f);
}

TEST_F(AdsTest, AnInterstitialWatchedOrClickedIsReportedOnceAndTheNextOneLoads) {
  Boot();
  ASSERT_TRUE(StepUntil(InterstitialReady, 120));
  SA::readyToShowIntersitial = true;
  SA::ShowInterstitial();
  Step();
  eng::Analytics::ClearRecord();
  TapCreative();
  TapCreative();  // later clicks on the same ad report nothing
  CloseWhenPossible();
  EXPECT_FALSE(Seen().fullscreen);
  EXPECT_EQ(Reports("interstitial"), (std::vector<R>{{"video_ads_watch", "interstitial", "clicked", "ad_on_continue", false}}));
  EXPECT_TRUE(StepUntil(InterstitialReady, 120));

  eng::Analytics::ClearRecord();
  SA::readyToShowIntersitial = true;
  SA::ShowInterstitial();
  Step();
  eng::Analytics::ClearRecord();
  CloseWhenPossible();
  Step();
  EXPECT_EQ(Reports("interstitial"), (std::vector<R>{{"video_ads_watch", "interstitial", "watched", "ad_on_continue", false}}));
}

TEST_F(AdsTest, AFailedDisplayReloadsAtOnceAndReportsNothingOfItsOwn) {
  network.interstitial.displayFailScript = {true};
  Boot();
  ASSERT_TRUE(StepUntil(InterstitialReady, 120));
  SA::readyToShowIntersitial = true;
  SA::ShowInterstitial();
  Step();
  EXPECT_FALSE(Seen().fullscreen);
  EXPECT_EQ(Reports("interstitial").size(), 2u);  // available and started, from the press
  EXPECT_TRUE(StepUntil(InterstitialReady, 40));  // latency 0.5 s: a reload at once
}

}  // namespace
}  // namespace test
