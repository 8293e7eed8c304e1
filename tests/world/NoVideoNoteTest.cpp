// The line under the revive button answers a press that finds no video at once.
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
  NoVideoNote* note = nullptr;
};

TEST_F(NoVideo, APressWithNoVideoSaysSoForAMomentThenOffersAgain) {
  EXPECT_EQ(note->text->text, note->offer);
  note->RevivePressed();
  EXPECT_EQ(note->text->text, note->none);
  Step(60);
  note->RevivePressed();  // a second press starts the moment again
  Step(int(note->showSeconds * 60) - 10);
  EXPECT_EQ(note->text->text, note->none);
  Step(20);
  EXPECT_EQ(note->text->text, note->offer);
}

TEST_F(NoVideo, APressWithAVideoReadyLeavesTheOffer) {
  StartAds(QuickAds());
  ASSERT_TRUE(StepUntil([] { return eng::AdMediation::IsRewardedAdReady(Config::Settings::rewardedAdUnitId); }, 120));
  note->RevivePressed();
  EXPECT_EQ(note->text->text, note->offer);
}

}  // namespace
}  // namespace test
