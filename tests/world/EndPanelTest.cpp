// The end panels' two switches: the late decline button, and revive-or-retry by whether a
// rewarded video is ready; with the rewarded video they offer, shown and granted.
#include <gtest/gtest.h>

#include "flow/Config.h"
#include "flow/SA.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsFixture.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"
#include "world/ActivateNoThanks.h"
#include "world/CheckReward.h"

namespace test {
namespace {

class EndPanel : public Harness {
 protected:
  void TearDown() override {
    SA::rewardEvent.RemoveAllListeners();
    Harness::TearDown();
  }
  eng::GameObject* Button(const char* name, eng::Transform* parent, bool active) {
    eng::GameObject* b = eng::GameObject::Create(name, parent);
    b->SetActive(active);
    return b;
  }
  // A lose panel as the scene holds it: inactive until the run is lost.
  eng::GameObject* LosePanel() {
    eng::BuildScope scope;
    eng::GameObject* panel = eng::GameObject::Create("LosePanel");
    auto* check = panel->AddComponent<CheckReward>();
    check->reward = Button("Revive", &panel->transform(), true);
    check->retry = Button("Retry", &panel->transform(), true);
    auto* later = panel->AddComponent<ActivateNoThanks>();
    later->nothanks = Button("NoThanks", &panel->transform(), false);
    panel->SetActive(false);
    return panel;
  }
  static bool Shown(eng::GameObject* panel, const char* child) {
    return panel->transform().Find(child)->gameObject()->activeSelf();
  }
  static bool Ready() { return eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId); }
};

TEST_F(EndPanel, TheDeclineButtonAppearsTwoAndAQuarterSecondsOfGameTimeAfterThePanel) {
  eng::GameObject* panel = LosePanel();
  panel->SetActive(true);
  Step(134);  // 2.233 s
  EXPECT_FALSE(Shown(panel, "NoThanks"));
  Step(1);
  EXPECT_TRUE(Shown(panel, "NoThanks"));

  eng::GameObject* paused = LosePanel();
  eng::Time::timeScale = 0.0f;
  paused->SetActive(true);
  Step(300);
  EXPECT_FALSE(Shown(paused, "NoThanks"));  // game time, not real time
}

TEST_F(EndPanel, WithNoRewardedVideoLoadedOnlyRetryIsOffered) {
  eng::GameObject* panel = LosePanel();
  panel->SetActive(true);
  EXPECT_FALSE(Shown(panel, "Revive"));
  EXPECT_TRUE(Shown(panel, "Retry"));
}

TEST_F(EndPanel, AReadyVideoOffersTheReviveAndTheChoiceStaysWhileThePanelIsUp) {
  StartAds(QuickAds());
  eng::GameObject* early = LosePanel();
  early->SetActive(true);  // before the first video has loaded
  ASSERT_TRUE(StepUntil(Ready, 120));
  EXPECT_FALSE(Shown(early, "Revive"));
  EXPECT_TRUE(Shown(early, "Retry"));

  early->SetActive(false);
  early->SetActive(true);  // the next time it opens
  EXPECT_TRUE(Shown(early, "Revive"));
  EXPECT_FALSE(Shown(early, "Retry"));
}

TEST_F(EndPanel, ARevivePressWithNoVideoReadyWaitsForTheNextOne) {
  eng::AdNetworkSettings network = QuickAds();
  network.rewarded.loadScript = {eng::AdLoadOutcome::NoFill};
  StartAds(network);
  Step(30);
  EXPECT_FALSE(Ready());
  int revives = 0;
  SA::rewardEvent.AddListener([&] { ++revives; });
  SA::ShowReward();  // nothing to show: asks for a load; the listener waits
  ASSERT_TRUE(StepUntil(Ready, 120));
  EXPECT_EQ(revives, 0);
  EXPECT_EQ(SA::rewardEvent.listenerCount(), 1);
  SA::ShowReward();
  Step(200);
  EXPECT_EQ(revives, 1);
}

}  // namespace
}  // namespace test
