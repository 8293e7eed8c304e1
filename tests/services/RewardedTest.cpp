// The rewarded video that pays for a revive, and the banner: outcomes, reports and reloads.
#include "services/AdsFixture.h"

#include "platform/render/Screen.h"

namespace test {
namespace {

using R = AdReport;

class Rewarded : public AdsTest {
 protected:
  // Waits for a loaded video and shows it as the revive button does, with one revive
  // listening for its reward.
  void OfferAndShow() {
    ASSERT_TRUE(StepUntil(RewardedReady, 120));
    SA::rewardEvent.AddListener([this] { ++revives; });
    SA::ShowReward();
    Step();
    ASSERT_TRUE(Seen().fullscreen);
    ASSERT_EQ(Seen().kind, eng::AdKind::Rewarded);
  }
  int revives = 0;
};

TEST_F(Rewarded, AVideoWatchedToItsEndRevivesOnceReportsWatchedAndLeavesNoListener) {
  Boot();
  OfferAndShow();
  EXPECT_EQ(Reports("rewarded"), (std::vector<R>{{"video_ads_available", "rewarded", "success", "ad_on_revive", true},
                                                 {"video_ads_started", "rewarded", "start", "ad_on_revive", true}}));
  eng::Analytics::ClearRecord();
  PlayAd(5.9f);
  EXPECT_EQ(revives, 0);  // granted at the end, not before
  PlayAd(6.0f);
  Step();
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(Initialize::cont, 1);
  EXPECT_EQ(SA::rewardEvent.runtimeListenerCount(), 0);
  EXPECT_TRUE(boot->watched);
  TapClose();
  Step(120);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(Reports("rewarded"), (std::vector<R>{{"video_ads_watch", "rewarded", "watched", "ad_on_revive", true}}));
  EXPECT_TRUE(StepUntil(RewardedReady, 120));  // the next offer is on its way
}

TEST_F(Rewarded, AVideoClosedEarlyReportsCanceledGrantsNothingAndDropsTheListener) {
  Boot();
  OfferAndShow();
  eng::Analytics::ClearRecord();
  CloseWhenPossible();  // three seconds into a six-second video
  EXPECT_FALSE(Seen().fullscreen);
  Step(120);
  EXPECT_EQ(revives, 0);
  EXPECT_EQ(Initialize::cont, 0);
  EXPECT_TRUE(boot->canceled);
  EXPECT_EQ(SA::rewardEvent.runtimeListenerCount(), 0);
  EXPECT_EQ(Reports("rewarded"), (std::vector<R>{{"video_ads_watch", "rewarded", "canceled", "ad_on_revive", true}}));
}

TEST_F(Rewarded, AClickedVideoStillRevivesAndReportsOnlyTheClick) {
  Boot();
  OfferAndShow();
  eng::Analytics::ClearRecord();
  TapCreative();
  TapCreative();
  PlayAd(6.0f);
  Step();
  CloseWhenPossible();
  Step(120);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(Reports("rewarded"), (std::vector<R>{{"video_ads_watch", "rewarded", "clicked", "ad_on_revive", true}}));
}

TEST_F(Rewarded, ARewardReportedAfterTheCloseIsStillGranted) {
  network.rewardAfterHidden = true;
  Boot();
  OfferAndShow();
  eng::Analytics::ClearRecord();
  PlayAd(6.0f);
  Step();
  EXPECT_EQ(revives, 0);  // this network sends the reward after the close
  TapClose();
  Step(120);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(SA::rewardEvent.runtimeListenerCount(), 0);
  EXPECT_EQ(Reports("rewarded"), (std::vector<R>{{"video_ads_watch", "rewarded", "watched", "ad_on_revive", true}}));
}

TEST_F(Rewarded, AFailedLoadIsRetriedSoTheNextLosePanelOffersTheReviveAgain) {
  network.rewarded.loadScript = {eng::AdLoadOutcome::NoFill, eng::AdLoadOutcome::Error};
  Boot();
  Step(60);
  EXPECT_FALSE(RewardedReady());
  SA::ShowReward();
  EXPECT_EQ(Reports("rewarded"), (std::vector<R>{{"video_ads_available", "rewarded", "not_available", "ad_on_revive", true}}));
  // Two failures: retried after 2 s and then 4 s, filled by the third load.
  EXPECT_TRUE(StepUntil(RewardedReady, 60 * 8));
  EXPECT_EQ(boot->rewardedRetryAttempt, 0);
}

TEST_F(Rewarded, BehindAFullScreenAdTheGameGetsNoFrames) {
  Boot();
  int updates = 0;
  struct Counter : eng::Behaviour {
    int* n = nullptr;
    void Update() override { ++*n; }
  };
  eng::GameObject::Create("Counter")->AddComponent<Counter>()->n = &updates;
  OfferAndShow();
  const float gameTime = eng::Time::time;
  const int before = updates;
  PressAt({10, 10});  // a tap behind the ad's screen is the ad's
  Step(120);
  ReleaseAt({10, 10});
  Step();
  EXPECT_EQ(updates, before);
  EXPECT_EQ(eng::Time::time, gameTime);
  EXPECT_TRUE(world().held());
  CloseWhenPossible();
  Step();
  EXPECT_FALSE(world().held());
  EXPECT_GT(updates, before);
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
}

TEST_F(AdsTest, ABannerThatFailsIsHiddenAndReportedAndALaterLoadShowsIt) {
  network.banner.loadScript = {eng::AdLoadOutcome::Fill, eng::AdLoadOutcome::NoFill, eng::AdLoadOutcome::Fill};
  Boot();
  ASSERT_TRUE(StepUntil([] { return SA::bannerReady; }, 120));
  EXPECT_TRUE(Seen().banner);
  EXPECT_GT(eng::Screen::bottomInset, 0);  // the game's canvases make room for it
  EXPECT_EQ(Reports("banner"), (std::vector<R>{{"video_ads_watch", "banner", "watched", "ad_on_start", true}}));
  eng::Analytics::ClearRecord();
  ASSERT_TRUE(StepUntil([] { return !SA::bannerReady; }, 60 * 40));  // the refresh fails
  EXPECT_FALSE(Seen().banner);
  EXPECT_EQ(eng::Screen::bottomInset, 0);
  EXPECT_EQ(Reports("banner"), (std::vector<R>{{"video_ads_watch", "banner", "failed", "ad_on_start", true}}));
  ASSERT_TRUE(StepUntil([] { return SA::bannerReady; }, 60 * 40));
  EXPECT_TRUE(Seen().banner);
  // Hidden when the player leaves an end panel, shown again by the next scene.
  SA::HideBanner();
  EXPECT_FALSE(Seen().banner);
  SA::ShowBanner();
  EXPECT_TRUE(Seen().banner);
}

TEST_F(AdsTest, ABannerTapIsReportedAsAClickInTheGame) {
  Boot();
  ASSERT_TRUE(StepUntil([] { return SA::bannerReady; }, 120));
  eng::Analytics::ClearRecord();
  TapAt(Seen().bannerArea.center());
  EXPECT_EQ(Reports("banner"), (std::vector<R>{{"video_ads_watch", "banner", "clicked", "ad_on_game", true}}));
}

}  // namespace
}  // namespace test
