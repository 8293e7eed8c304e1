// The line under the revive button answers a press that brings no video at once: none was
// ready, or the one loaded failed to show.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdsFixture.h"
#include "world/NoVideoNote.h"

namespace test {
namespace {

class NoVideo : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    eng::GameObject* go = eng::GameObject::Create("Panel");
    note = go->AddComponent<NoVideoNote>();
    note->text = go->AddComponent<eng::Text>();
    go->SetActive(false);
    go->SetActive(true);
  }
  void TearDown() override {
    SA::rewardEvent.RemoveAllListeners();
    SA::noRewardEvent.RemoveAllListeners();
    Harness::TearDown();
  }
  // What the revive button does.
  void Press() {
    note->RevivePressed();
    SA::ShowReward();
  }
  static bool VideoReady() { return eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId); }
  NoVideoNote* note = nullptr;
};

TEST_F(NoVideo, APressWithNoVideoSaysSoForAMomentThenOffersAgain) {
  EXPECT_EQ(note->text->text, note->offer);
  Press();
  EXPECT_EQ(note->text->text, note->none);
  Step(60);
  Press();  // a second press starts the moment again
  Step(int(note->showSeconds * 60) - 10);
  EXPECT_EQ(note->text->text, note->none);
  Step(20);
  EXPECT_EQ(note->text->text, note->offer);
}

TEST_F(NoVideo, AVideoThatPlaysLeavesTheOfferAndItsEndLeavesNoListener) {
  StartAds(QuickAds());
  ASSERT_TRUE(StepUntil(VideoReady, 120));
  Press();
  Step();
  EXPECT_EQ(note->text->text, note->offer);
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::onScreen().fullscreen; }, 10));
  ASSERT_TRUE(StepUntil([] { return SA::noRewardEvent.runtimeListenerCount() == 0; }, 60 * 5));
  EXPECT_EQ(note->text->text, note->offer);
}

TEST_F(NoVideo, AVideoThatFailsToShowSaysSoOnceAndLeavesNoListener) {
  eng::AdNetworkSettings network = QuickAds();
  network.rewarded.displayFailScript = {true};
  StartAds(network);
  ASSERT_TRUE(StepUntil(VideoReady, 120));
  Press();
  EXPECT_EQ(note->text->text, note->offer);  // the network answers between frames
  Step();
  EXPECT_EQ(note->text->text, note->none);
  EXPECT_EQ(SA::noRewardEvent.runtimeListenerCount(), 0);
}

// The panel went away (the scene reloaded) before the answer came: nothing is touched.
TEST_F(NoVideo, AnAnswerAfterThePanelIsGoneIsDropped) {
  note->RevivePressed();
  world().Destroy(note->gameObject());
  Step();
  SA::ShowReward();
  EXPECT_EQ(SA::noRewardEvent.runtimeListenerCount(), 0);
}

}  // namespace
}  // namespace test
