// The revive countdown and the stair step's pop: both run in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/FeedbackWidgets.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"
#include "world/AnimationBounce.h"
#include "world/CountdownScript.h"

namespace test {
namespace {

class Countdown : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    eng::BuildScope scope;
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    cd = content::BuildCountdownPanel(&canvas->transform());
  }
  // What a revive does: the panel on, game time frozen.
  void Revive() {
    cd->gameObject()->SetActive(true);
    eng::Time::timeScale = 0.0f;
  }
  std::string Label() const { return cd->txt->text; }

  CountdownScript* cd = nullptr;
};

TEST_F(Countdown, ReadsThreeTwoOneThenGoAtWholeSecondsOfRealTimeWhileTheGameStaysFrozen) {
  EXPECT_FALSE(cd->gameObject()->activeSelf());
  Revive();
  EXPECT_EQ(Label(), "3");
  EXPECT_TRUE(cd->anim->IsInState("Bounce"));
  // The frame (of 1/60 s) each label first shows. Sixty summed frame times land a hair short
  // of a whole second, so each number may come one frame after the last one's second.
  struct Change {
    std::string label;
    int frame;
    float gameTime, timeScale;
  };
  std::vector<Change> changes;
  for (int frame = 1; frame <= 200; ++frame) {
    Step();
    if (Label() != (changes.empty() ? "3" : changes.back().label))
      changes.push_back({Label(), frame, eng::Time::time, eng::Time::timeScale});
    if (cd->bl) {
      EXPECT_EQ(eng::Time::timeScale, 0.0f) << frame;
    }
  }
  ASSERT_EQ(changes.size(), 3u);
  const char* labels[] = {"2", "1", "GO!"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_EQ(changes[std::size_t(i)].label, labels[i]);
    EXPECT_GE(changes[std::size_t(i)].frame, 60 * (i + 1));
    EXPECT_LE(changes[std::size_t(i)].frame, 61 * (i + 1));
    EXPECT_EQ(changes[std::size_t(i)].gameTime, 0.0f);  // frozen until "GO!" restores the pace
  }
  EXPECT_EQ(changes[2].timeScale, 1.0f);
  EXPECT_GT(eng::Time::time, 0.2f);  // and the game runs again
}

TEST_F(Countdown, EachNumberBouncesFromItsStart) {
  Revive();
  Step(30);
  float late = cd->anim->normalizedTime();
  EXPECT_GE(late, 1.0f);  // the first bounce is over
  StepUntil([&] { return Label() == "2"; }, 40);
  EXPECT_EQ(Label(), "2");
  EXPECT_LT(cd->anim->normalizedTime(), 0.1f);
  EXPECT_GT(cd->txt->transform()->localScale().x, 1.5f);  // big at the start of its bounce
}

TEST_F(Countdown, AfterGoThePanelFadesOutInHalfASecondAndASecondReviveCountsAgain) {
  Revive();
  ASSERT_TRUE(StepUntil([&] { return Label() == "GO!"; }, 200));
  auto* group = cd->cg;
  EXPECT_EQ(group->alpha, 1.0f);
  Step(15);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  Step(15);
  EXPECT_FALSE(cd->gameObject()->activeSelf());  // faded out and put away

  Revive();  // a second death and revive in the same level
  EXPECT_EQ(Label(), "3");
  EXPECT_EQ(group->alpha, 1.0f);
  Step(170);
  EXPECT_EQ(eng::Time::timeScale, 0.0f);
  ASSERT_TRUE(StepUntil([&] { return Label() == "GO!"; }, 20));
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
}

class StairPop : public Harness {
 protected:
  void TearDown() override {
    Settings::animateStair = true;
    Harness::TearDown();
  }
  // A stair step as the pool holds it: made once, inactive, shown by activation.
  eng::GameObject* Step(eng::Vector3 restScale) {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Stair");
    go->transform().SetLocalScale(restScale);
    go->AddComponent<AnimationBounce>();
    go->SetActive(false);
    return go;
  }
  using Harness::Step;
};

TEST_F(StairPop, AStepPopsFromThreeQuartersToAQuarterAboveItsSizeAndBackAtFiveUnitsASecond) {
  eng::GameObject* stair = Step(eng::Vector3::one());
  eng::Time::timeScale = 0.0f;  // a real-time pop: it plays whatever the game's pace
  stair->SetActive(true);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3(0.75f, 0.75f, 0.75f));

  const float perFrame = 5.0f / 60.0f;  // vector length
  float biggest = 0.0f;
  int frames = 0;
  eng::Vector3 last = stair->transform().localScale();
  auto* bounce = stair->GetComponent<AnimationBounce>();
  while (bounce->startAnimation && frames < 100) {
    Step();
    ++frames;
    eng::Vector3 s = stair->transform().localScale();
    EXPECT_LE(eng::Vector3::Distance(s, last), perFrame + 1e-5f);
    biggest = std::max(biggest, s.x);
    last = s;
  }
  EXPECT_FLOAT_EQ(biggest, 1.25f);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3::one());
  // 0.5 up and 0.25 down on each axis: (0.75 x sqrt 3) / 5 per second, whole frames.
  EXPECT_EQ(frames, 11 + 6);
  EXPECT_TRUE(bounce->animationUp);  // ready for the next reuse
}

TEST_F(StairPop, TheRestScaleIsTheOneTheStepWasMadeWith) {
  eng::GameObject* stair = Step({2.0f, 0.4f, 1.0f});
  stair->SetActive(true);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3(1.5f, 0.3f, 0.75f));
  Harness::Step(60);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3(2.0f, 0.4f, 1.0f));
  // Reused after it shrank away: it pops again from three quarters of its rest size.
  stair->transform().SetLocalScale(eng::Vector3::zero());
  stair->SetActive(false);
  stair->SetActive(true);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3(1.5f, 0.3f, 0.75f));
}

TEST_F(StairPop, SwitchedOffTheStepAppearsAtOnceAtItsSize) {
  Settings::animateStair = false;
  eng::GameObject* stair = Step(eng::Vector3::one());
  stair->SetActive(true);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3::one());
  Harness::Step(5);
  EXPECT_EQ(stair->transform().localScale(), eng::Vector3::one());
  EXPECT_FALSE(stair->GetComponent<AnimationBounce>()->startAnimation);
}

}  // namespace
}  // namespace test
