// The animator: parameters pick states through transitions, clips pose the rig, fades blend,
// and it all runs in the frame's animation step.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A clip that puts bone 0 at a fixed place, or moves it along x with normalised time.
AnimationClipPtr Hold(std::string name, Vector3 at, float length = 1.0f, bool loop = true) {
  return MakeClip(std::move(name), length, loop, [at](float, Pose& p) { p.bones[0].position = at; });
}
AnimationClipPtr Sweep(std::string name, float length, bool loop) {
  return MakeClip(std::move(name), length, loop, [](float t, Pose& p) { p.bones[0].position = {t, 0, 0}; });
}

// The shape of the runner's controller: bools run, fall and die, triggers ground and jump,
// an integer dance.
std::shared_ptr<AnimatorController> RunnerController() {
  auto c = std::make_shared<AnimatorController>("runner");
  c->AddBool("run");
  c->AddBool("fall");
  c->AddBool("die");
  c->AddTrigger("ground");
  c->AddTrigger("jump");
  c->AddInt("dance");
  c->AddFloat("lean");
  c->AddState("Idle", Hold("idle", {0, 0, 0}));
  c->AddState("Run", Hold("run", {0, 0, 2}));
  c->AddState("Fall", Hold("fall", {0, -1, 0}));
  c->AddState("Land", Hold("land", {0, -2, 0}, 0.5f, false));
  c->AddState("Jump", Sweep("jump", 0.5f, false));
  c->AddState("Die", Hold("die", {0, -5, 0}, 1.0f, false));
  c->AddState("Dance", Hold("dance", {3, 0, 0}));
  c->AddState("Dance2", Hold("dance2", {4, 0, 0}));
  c->AddState("Lean", Hold("lean", {0, 0, 9}));
  c->AddTransition("Idle", "Run").If("run").FadeFor(0.1f);
  c->AddTransition("Run", "Idle").IfNot("run").FadeFor(0.1f);
  c->AddTransition("Run", "Fall").If("fall").FadeFor(0.0f);
  c->AddTransition("Fall", "Land").If("ground").FadeFor(0.0f);
  c->AddTransition("Land", "Idle").AtExitTime(1.0f).FadeFor(0.0f);
  c->AddTransition("Jump", "Idle").AtExitTime(1.0f).FadeFor(0.0f);
  c->AddTransition("Dance", "Dance2").Equals("dance", 2).FadeFor(0.0f);
  c->AddTransition("Idle", "Lean").Greater("lean", 0.5f).FadeFor(0.0f);
  c->AddAnyStateTransition("Jump").If("jump").FadeFor(0.0f);
  c->AddAnyStateTransition("Die").If("die").FadeFor(0.0f);
  return c;
}

class AnimatorTest : public test::Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    figure = GameObject::Create("figure");
    arm = GameObject::Create("arm", &figure->transform());
    animator = figure->AddComponent<Animator>();
    animator->AddBone(&arm->transform());
    controller = RunnerController();
    animator->SetController(controller);
  }
  Vector3 armAt() const { return arm->transform().localPosition(); }

  GameObject* figure = nullptr;
  GameObject* arm = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<AnimatorController> controller;
};

}  // namespace

TEST_F(AnimatorTest, ParametersLeadThroughTheStates) {
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetBool("run", true);
  Step();
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_TRUE(animator->IsInTransition());
  Step(6);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(armAt(), Vector3(0, 0, 2));

  animator->SetBool("fall", true);
  Step();
  EXPECT_TRUE(animator->IsInState("Fall"));
  EXPECT_EQ(armAt(), Vector3(0, -1, 0));  // no fade: the pose is there at once
  animator->SetTrigger("ground");
  Step();
  EXPECT_TRUE(animator->IsInState("Land"));
  // Land does not loop; its exit time takes it back to Idle after its 0.5 s.
  EXPECT_TRUE(StepUntil([&] { return animator->IsInState("Idle"); }, 40));
  EXPECT_NEAR(float(Time::frameCount), 2 + 6 + 2 + 30, 2);
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheirTransitionAndCanBeTakenBack) {
  animator->SetTrigger("jump");
  Step();
  EXPECT_TRUE(animator->IsInState("Jump"));
  // Used up: once the jump ends, the any-state transition does not fire again.
  EXPECT_TRUE(StepUntil([&] { return animator->IsInState("Idle"); }, 40));
  Step(3);
  EXPECT_TRUE(animator->IsInState("Idle"));

  // A landing trigger cleared before the next animation step is lost, as a fall expects.
  animator->SetBool("run", true);
  animator->SetBool("fall", true);
  Step(2);
  ASSERT_TRUE(animator->IsInState("Fall"));
  animator->SetTrigger("ground");
  animator->ResetTrigger("ground");
  Step(5);
  EXPECT_TRUE(animator->IsInState("Fall"));

  // A trigger set where no transition wants it waits until one does.
  animator->SetTrigger("ground");
  Step();
  EXPECT_TRUE(animator->IsInState("Land"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  animator->SetBool("die", true);
  Step();
  ASSERT_TRUE(animator->IsInState("Die"));
  Step(30);
  EXPECT_TRUE(animator->IsInState("Die"));
  EXPECT_NEAR(animator->normalizedTime(), 30.0f / 60.0f, 1e-3f);  // from the frame it entered
}

TEST_F(AnimatorTest, IntegerAndFloatConditions) {
  animator->SetFloat("lean", 0.5f);
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));  // greater, not equal
  animator->SetFloat("lean", 0.6f);
  Step();
  EXPECT_TRUE(animator->IsInState("Lean"));

  animator->Play("Dance");
  animator->SetInteger("dance", 1);
  Step();
  EXPECT_TRUE(animator->IsInState("Dance"));
  animator->SetInteger("dance", 2);
  Step();
  EXPECT_TRUE(animator->IsInState("Dance2"));
  EXPECT_EQ(animator->GetInteger("dance"), 2);
}

TEST_F(AnimatorTest, LoopingExitTimeIsMetOncePerPassWhereItIsCrossed) {
  auto c = std::make_shared<AnimatorController>("loop");
  c->AddBool("go");
  c->AddState("A", Sweep("a", 1.0f, true));
  c->AddState("B", Hold("b", {0, 9, 0}));
  c->AddTransition("A", "B").If("go").AtExitTime(0.5f).FadeFor(0.0f);
  animator->SetController(c);
  Step(42);  // 0.7 of the first pass: the exit point is behind us
  animator->SetBool("go", true);
  Step(40);  // 1.37 passes
  EXPECT_TRUE(animator->IsInState("A"));
  EXPECT_TRUE(StepUntil([&] { return animator->IsInState("B"); }, 20));
  EXPECT_NEAR(float(Time::frameCount) / 60.0f, 1.5f, 1.5f / 60.0f);
}

TEST_F(AnimatorTest, CrossFadesBlendAndInterruptionsDoNotJump) {
  animator->CrossFade("Fall", 0.2f);
  Step(6);  // 0.1 s of 0.2
  EXPECT_NEAR(armAt().y, -0.5f, 1e-3f);
  Vector3 before = armAt();
  animator->CrossFade("Dance", 0.2f);
  Step();
  // The new fade starts from the pose as it stood: one frame moves it one frame's worth.
  EXPECT_LT(Vector3::Distance(armAt(), before), 0.3f);
  EXPECT_TRUE(animator->IsInState("Dance"));
  Step(12);
  EXPECT_EQ(armAt(), Vector3(3, 0, 0));

  animator->Play("Fall");  // no blend
  Step();
  EXPECT_EQ(armAt(), Vector3(0, -1, 0));
}

TEST_F(AnimatorTest, SpeedsAndTimeModes) {
  struct Case {
    const char* what;
    float animatorSpeed, stateSpeed, timeScale;
    Animator::UpdateMode mode;
    float passesAfterHalfASecond;
  };
  const Case cases[] = {
      {"normal", 1, 1, 1, Animator::UpdateMode::Normal, 0.5f},
      {"animator speed", 2, 1, 1, Animator::UpdateMode::Normal, 1.0f},
      {"state speed", 1, 0.5f, 1, Animator::UpdateMode::Normal, 0.25f},
      {"game paused", 1, 1, 0, Animator::UpdateMode::Normal, 0.0f},
      {"paused, real time", 1, 1, 0, Animator::UpdateMode::UnscaledTime, 0.5f},
      {"slow motion", 1, 1, 0.5f, Animator::UpdateMode::Normal, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller->state("Idle")->speed = c.stateSpeed;
    animator->speed = c.animatorSpeed;
    animator->updateMode = c.mode;
    animator->Play("Idle");
    Time::timeScale = c.timeScale;
    Step(30);
    EXPECT_NEAR(animator->normalizedTime(), c.passesAfterHalfASecond, 1e-3f);
  }
  Time::timeScale = 1;
}

TEST_F(AnimatorTest, SwitchedOffItHoldsStillAndStartsOverWhenBackOn) {
  animator->SetBool("run", true);
  Step(10);
  ASSERT_TRUE(animator->IsInState("Run"));
  animator->SetEnabled(false);
  arm->transform().SetLocalPosition({7, 7, 7});  // the ragdoll has it now
  Step(5);
  EXPECT_EQ(armAt(), Vector3(7, 7, 7));
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->GetBool("run"));
  Step();
  EXPECT_EQ(armAt(), Vector3(0, 0, 0));

  animator->keepStateOnDisable = true;
  animator->SetBool("run", true);
  Step(10);
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_TRUE(animator->GetBool("run"));
}

namespace {

// Sets a parameter in Update and reads the bone in LateUpdate, as gameplay does.
class Driver : public Behaviour {
 public:
  Animator* animator = nullptr;
  Transform* bone = nullptr;
  Vector3 seenInLateUpdate;
  void Update() override {
    animator->SetBool("run", true);
    animator->SetBool("fall", true);
  }
  void LateUpdate() override { seenInLateUpdate = bone->localPosition(); }
};

}  // namespace

TEST_F(AnimatorTest, LateUpdateSeesThePoseOfTheParametersSetInUpdate) {
  animator->Play("Run");
  auto* d = GameObject::Create("driver")->AddComponent<Driver>();
  d->animator = animator;
  d->bone = &arm->transform();
  Step();
  EXPECT_EQ(d->seenInLateUpdate, Vector3(0, -1, 0));
}

TEST_F(AnimatorTest, ValueChannelsAnimateNumbersBesidePlacements) {
  float alpha = -1;
  int channel = animator->AddValue(1.0f, [&](float v) { alpha = v; });
  auto c = std::make_shared<AnimatorController>("fade");
  c->AddState("Shown");
  c->AddState("Fading", MakeClip("fade", 1.0f, false, [channel](float t, Pose& p) { p.values[std::size_t(channel)] = 1 - t; }));
  animator->SetController(c);
  Step();
  EXPECT_EQ(alpha, 1.0f);  // a state without a clip holds the rest pose
  animator->Play("Fading");
  Step(30);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, MistakesAreReportedAndIgnored) {
  auto c = std::make_shared<AnimatorController>("broken");
  c->AddBool("ok");
  c->AddState("A");
  c->AddState("B");
  c->AddTransition("A", "Nowhere").If("ok");
  c->AddTransition("A", "B").If("missing");
  c->AddTransition("A", "B");  // neither condition nor exit time: would fire every frame
  c->AddTransition("Z", "A").If("ok");
  EXPECT_EQ(CountLog(LogLevel::Error, "no state 'Z'"), 1);
  animator->SetController(c);
  EXPECT_EQ(CountLog(LogLevel::Error, "never taken"), 3);
  animator->SetBool("ok", true);
  Step(3);
  EXPECT_TRUE(animator->IsInState("A"));

  for (int i = 0; i < 5; ++i) animator->SetBool("nothing", true);
  animator->SetInteger("ok", 3);  // wrong type
  EXPECT_EQ(CountLog(LogLevel::Warning, "no parameter 'nothing'"), 1);
  EXPECT_EQ(CountLog(LogLevel::Warning, "no parameter 'ok'"), 1);
  animator->Play("Nope");
  EXPECT_TRUE(animator->IsInState("A"));
  EXPECT_EQ(CountLog(LogLevel::Warning, "no state 'Nope'"), 1);
}

TEST_F(AnimatorTest, DestroyedBonesAreSkipped) {
  animator->Play("Fall");
  Destroy(arm);
  Step(3);  // the arm is gone at the end of the first; nothing touches it after
  EXPECT_TRUE(animator->IsInState("Fall"));
}
