// Particle emission and lifetimes, stepped headless: the simulation needs no GPU.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/Harness.h"

using namespace eng;

namespace {

class Particles : public test::Harness {
 protected:
  ParticleSystem* Make(bool loop, float rate) {
    // Built the way templates are: fields set before Awake runs.
    BuildScope scope;
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = loop;
    ps->rateOverTime = rate;
    ps->startLifetime = {0.5f, 0.5f};
    ps->duration = 1.0f;
    return ps;
  }
};

TEST_F(Particles, ABurstEmitsItsCountOnceAndTheParticlesDieAtTheirLifetime) {
  ParticleSystem* ps = Make(false, 0);
  ps->bursts = {{0.0f, 12}};
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 12);
  Step(20);  // a third of a second: still alive, and no second burst
  EXPECT_EQ(ps->particleCount(), 12);
  Step(15);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // the cycle lasts a second
  Step(30);
  EXPECT_FALSE(ps->isPlaying());  // one cycle and done
}

TEST_F(Particles, ALoopKeepsEmittingUntilStoppedThenFadesOut) {
  ParticleSystem* ps = Make(true, 30);
  ps->bursts = {{0.5f, 5}};
  ps->Play();
  Step(60);  // one second: 30 from the rate, 5 from the burst, the first half already gone
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 10);
  Step(120);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 10);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Step(40);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, EmitNeverExceedsTheMaximumAndStopCanClearAtOnce) {
  ParticleSystem* ps = Make(false, 0);
  ps->maxParticles = 20;
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 20);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, GravityPullsParticlesDown) {
  ParticleSystem* ps = Make(false, 0);
  ps->startSpeed = {0, 0};
  ps->radius = 0;
  ps->gravityModifier = 1.0f;
  ps->startLifetime = {5, 5};
  ps->transform()->SetPosition({0, 10, 0});
  ps->Emit(1);
  Step(30);  // half a second of free fall: about 1.2 units
  std::vector<Vector3> at;
  ps->GetPositions(at);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0].y, 10.0f - 0.5f * 9.81f * 0.25f, 0.12f);
}

TEST_F(Particles, PlayAndStopReachTheEffectsOnChildObjects) {
  ParticleSystem* parent = Make(true, 10);
  ParticleSystem* child;
  {
    BuildScope scope;
    child = GameObject::Create("Sparks", parent->transform())->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
  }
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  child->Play(false);
  parent->Stop(false, false);
  EXPECT_TRUE(child->isPlaying());
}

}  // namespace

TEST_F(Particles, WhereNothingIsDrawnAnEffectKeepsItsCycleButMakesNoParticles) {
  world().GetSystem<RenderSystem>().drawn = false;  // as a headless run sets it
  ParticleSystem* ps = Make(false, 30);
  ps->bursts = {{0.0f, 12}};
  ps->Play();
  Step(10);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 0);
  Step(60);
  EXPECT_FALSE(ps->isPlaying()) << "the cycle still ends on time";
}
