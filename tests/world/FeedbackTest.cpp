// Praise words, the fever banner, plus-one popups and the score line, built as the game
// canvas holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/FeedbackWidgets.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"
#include "world/FeedbackScript.h"
#include "world/Plus1.h"
#include "world/ScoreScript.h"

namespace test {
namespace {

// Fixture for widgets under one canvas. A test makes its widget with Build, then steps one frame,
// after which the widget can be reached through its static scr. The static Play calls work on scr,
// so that first step has to come before any Play that should show something.
class Feedback : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    eng::BuildScope scope;
    canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
  }
  // scoreEnabled is static and outlives the test, so it is put back before the harness closes
  // down.
  void TearDown() override {
    Settings::scoreEnabled = false;
    Harness::TearDown();
  }
  // Runs f on the canvas transform inside a build scope that closes on return, so the widget is
  // whole before the build counts as done. Whatever pointer f returns is handed on, which lets the
  // same helper take the content builders and a local lambda.
  template <class F>
  auto Build(F f) {
    eng::BuildScope scope;
    return f(&canvas->transform());
  }
  // Needs a CanvasGroup on the component's own object; there is no null check.
  static float Alpha(eng::Behaviour* c) { return c->gameObject()->GetComponent<eng::CanvasGroup>()->alpha; }

  eng::GameObject* canvas = nullptr;
};

TEST_F(Feedback, APraiseWordIsARandomWordOfTheListInARandomColourAndPopsFromTheStart) {
  FeedbackScript* fb = Build(content::BuildPraiseWord);
  FeedbackScript::Play();  // before its first frame: not registered yet, nothing shows
  Step();
  ASSERT_EQ(FeedbackScript::scr, fb);
  EXPECT_EQ(Alpha(fb), 0.0f);  // hidden until praised

  std::set<std::string> words;
  std::set<float> reds;
  // With nine words drawn evenly, the chance that 200 draws miss one of them is below one in a
  // billion.
  for (int i = 0; i < 200; ++i) {
    FeedbackScript::Play();
    words.insert(fb->txt->text);
    // Folds red and green into one number, so colours that share a red still count apart: red 1
    // with green 0.5 gives 6, red 1 with green 0 gives 1. Blue is not part of the key, so the
    // list's colours must differ in red or green.
    reds.insert(fb->txt->color.r + 10.0f * fb->txt->color.g);
  }
  // Comparing whole sets fails on a word from outside the list as well as on one that was never
  // drawn.
  EXPECT_EQ(words, std::set<std::string>(PraiseWords().begin(), PraiseWords().end()));
  EXPECT_EQ(reds.size(), fb->colors.size());
  EXPECT_EQ(PraiseWords().size(), 9u);
  EXPECT_EQ(PraiseWords().front(), "WONDERFUL!");
  EXPECT_EQ(PraiseWords().back(), "PERFECT!");

  Step(20);
  EXPECT_GT(Alpha(fb), 0.9f);
  EXPECT_TRUE(fb->anim->IsInState("Feedback"));
  // Taken before the second Play: a clip that merely ran on would be past this point a frame
  // later, a restarted one is before it.
  float midway = fb->anim->normalizedTime();
  FeedbackScript::Play();  // again while it shows: from the start
  Step();
  EXPECT_LT(fb->anim->normalizedTime(), midway);
  Step(120);
  EXPECT_EQ(Alpha(fb), 0.0f);  // gone again after its clip
}

TEST_F(Feedback, PraiseWithNothingToPickFromLeavesTheLabelAsItIs) {
  FeedbackScript* fb = Build(content::BuildPraiseWord);
  Step();
  // Emptied after the first step, when the script is registered, so Play does reach it and has to
  // cope with two empty lists. The animation still starts.
  fb->str.clear();
  fb->colors.clear();
  fb->txt->text = "KEEP";
  FeedbackScript::Play();
  EXPECT_EQ(fb->txt->text, "KEEP");
  EXPECT_TRUE(fb->anim->IsInState("Feedback"));
}

TEST_F(Feedback, TheFeverBannerChangesColourButKeepsItsText) {
  FeverFeedbackScript* fever = Build(content::BuildFeverBanner);
  Step();
  ASSERT_EQ(FeverFeedbackScript::scr, fever);
  std::set<float> colours;
  for (int i = 0; i < 60; ++i) {
    FeverFeedbackScript::Play();
    // Here the key is green and blue; colours that differ in red alone would count as one.
    colours.insert(fever->txt->color.g + 10.0f * fever->txt->color.b);
    EXPECT_EQ(fever->txt->text, "FEVER!");
  }
  EXPECT_EQ(colours.size(), fever->colors.size());
  Step(10);
  EXPECT_GT(Alpha(fever), 0.9f);
}

TEST_F(Feedback, RegistrationEndsWithTheScene) {
  FeedbackScript* fb = Build(content::BuildPraiseWord);
  FeverFeedbackScript* fever = Build(content::BuildFeverBanner);
  Step();
  eng::Destroy(fb->gameObject());
  eng::Destroy(fever->gameObject());
  // The objects are gone, and scr cleared, once this frame has run.
  Step();
  EXPECT_EQ(FeedbackScript::scr, nullptr);
  EXPECT_EQ(FeverFeedbackScript::scr, nullptr);
  FeedbackScript::Play();  // a late call finds nothing and does nothing
  FeverFeedbackScript::Play();
}

TEST_F(Feedback, ARandomPraiseLabelPicksAWordEachTimeItAppears) {
  auto* label = Build([](eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create("Praise", parent);
    go->AddComponent<eng::RectTransform>();
    go->AddComponent<eng::Text>();
    go->AddComponent<RandomFeedBack>();
    return go;
  });
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    // The word is picked on becoming active, so the label has to go off first; switching on a
    // label that is already on changes nothing.
    label->SetActive(false);
    label->SetActive(true);
    std::string word = label->GetComponent<eng::Text>()->text;
    EXPECT_NE(std::find(PraiseWords().begin(), PraiseWords().end(), word), PraiseWords().end()) << word;
    seen.insert(word);
  }
  EXPECT_EQ(seen.size(), 9u);
}

// Adds a popup pool that has had its first frame, which is when plus gets filled. The test of a
// pickup before that frame uses the plain Feedback fixture instead.
class PlusOne : public Feedback {
 protected:
  void SetUp() override {
    Feedback::SetUp();
    pool = Build(content::BuildPlusOnePool);
    Step();
  }
  // Takes 0 to 9 and does no range check.
  eng::GameObject* Popup(int i) { return pool->plus[static_cast<std::size_t>(i)]; }
  Plus1* pool = nullptr;
};

TEST_F(PlusOne, TenPopupsWaitOutOfViewBeforeTheFirstPickup) {
  EXPECT_EQ(Plus1::scr, pool);
  ASSERT_EQ(pool->plus.size(), 10u);
  for (eng::GameObject* p : pool->plus) {
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(p->transform().parent(), pool->transform());
    EXPECT_EQ(p->transform().localPosition(), eng::Vector3(1000, 1000, 1000));
  }
}

TEST_F(PlusOne, APopupFliesUpRightFadingForAboutSevenTenthsOfASecondOfRealTime) {
  eng::Time::timeScale = 0.0f;  // popups fly on while the game is paused
  pool->Activate();
  eng::GameObject* p = Popup(0);
  ASSERT_TRUE(p->activeSelf());
  EXPECT_EQ(p->transform().localPosition(), eng::Vector3::zero());
  EXPECT_EQ(p->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);
  // The last child is drawn over its siblings, so a new popup has to move to the end.
  EXPECT_EQ(pool->transform()->GetChild(pool->transform()->childCount() - 1), &p->transform());

  Step(21);  // 0.35 s: 35 of the 70.7 units of the diagonal to (50, 50)
  // The flight covers 100 units a second. 35 of 70.7 units is 0.495 of the way: 0.495 * 50 = 24.75
  // on each axis, and alpha is 1 - 0.495 = 0.505.
  EXPECT_NEAR(p->transform().localPosition().x, 24.75f, 0.01f);
  EXPECT_NEAR(p->transform().localPosition().y, 24.75f, 0.01f);
  EXPECT_NEAR(p->GetComponent<eng::CanvasGroup>()->alpha, 0.505f, 0.01f);
  // 0.7 s makes 70 units, just short of 70.7, so the popup is still up; the next frame carries it
  // past the end.
  Step(21);
  EXPECT_TRUE(p->activeSelf());
  Step(1);  // 0.717 s: arrived, gone
  EXPECT_FALSE(p->activeSelf());
}

TEST_F(PlusOne, TheEleventhQuickPickupRestartsTheFirstPopupsFlight) {
  // The first popup has flown ten frames by the end, about 16.7 units or 11.8 on each axis, and
  // none of the ten has had its 0.7 s, so all are still up.
  for (int i = 0; i < 10; ++i) {
    pool->Activate();
    Step();
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Popup(i)->activeSelf()) << i;
  EXPECT_GT(Popup(0)->transform().localPosition().x, 5.0f);
  // The index has wrapped from 9 to 0, so the next pickup takes a popup that is still flying. Its
  // place and alpha must both be set back, or it would go on half faded from midway.
  EXPECT_EQ(pool->index, 0);
  pool->Activate();
  EXPECT_EQ(Popup(0)->transform().localPosition(), eng::Vector3::zero());
  EXPECT_EQ(Popup(0)->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(pool->index, 1);
  EXPECT_EQ(pool->transform()->GetChild(9), &Popup(0)->transform());  // drawn on top
}

TEST_F(Feedback, APickupBeforeThePoolIsFilledShowsNothing) {
  Plus1* pool = Build(content::BuildPlusOnePool);
  pool->Activate();  // its first frame has not come yet
  EXPECT_TRUE(pool->plus.empty());
  EXPECT_EQ(pool->index, 0);
}

TEST_F(Feedback, TheScoreCountsWhetherOrNotItIsShownAndADeathResetsIt) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    // Has to be set before the line is built and has its first frame, since that is when the
    // choice to show it is made.
    Settings::scoreEnabled = shown;
    ScoreScript* score = Build(content::BuildScoreLine);
    Step();
    EXPECT_EQ(ScoreScript::scr, score);
    // The parent is what gets hidden. The score is registered and counts in both cases.
    EXPECT_EQ(score->transform()->parent()->gameObject()->activeSelf(), shown);
    for (int i = 0; i < 5; ++i) ScoreScript::scr->AddScore(Settings::scoreAdd);
    // Five additions make 25, so this also pins scoreAdd at 5.
    EXPECT_EQ(score->score, 25);
    EXPECT_EQ(score->scoreText->text, "SCORE: 25");
    ScoreScript::scr->ResetScore();
    EXPECT_EQ(score->scoreText->text, "SCORE: 0");
    // Removing the parent takes the score line with it, so the second pass starts with scr empty.
    eng::Destroy(score->transform()->parent()->gameObject());
    Step();
    EXPECT_EQ(ScoreScript::scr, nullptr);
  }
}

}  // namespace
}  // namespace test
