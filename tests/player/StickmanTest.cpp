// The character rig: parameters, clothing, controllers, the ragdoll switch and death, and the
// stick figure's clips and ragdoll as a person would see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/StickmanAnimations.h"
#include "content/StickmanRig.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/device/CameraShaker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/Harness.h"

namespace test {
namespace {

using eng::GameObject;
using eng::Vector3;
using Type = StickmanScript::AnimationType;

// Searches depth first and tests the starting transform itself, so with duplicate names the first
// match in child order wins. Null comes back when nothing matches, and callers here use the result
// unchecked, so a misspelt bone name crashes the test instead of failing an expectation.
eng::Transform* FindBone(eng::Transform* t, const std::string& name) {
  if (t->gameObject()->name == name) return t;
  for (eng::Transform* c : t->children())
    if (eng::Transform* found = FindBone(c, name)) return found;
  return nullptr;
}

// Build makes a fresh floor, runner and character on each call, and `runner` then points at the
// newest one. Looks are passed to Build, while fields on the returned script can still be changed
// before the first Step.
class Stickman : public Harness {
 protected:
  void TearDown() override {
    // The setting is static and outlives a test, so the one test that changes it must not leave it
    // on for the next.
    Settings::holdInHand = false;
    Harness::TearDown();
  }
  // A runner on a long floor, as the game scene holds it: its own capsule and body, the
  // character under it.
  StickmanScript* Build(content::StickmanLook look = {}) {
    // The scope stays open until the character is attached, so collider sizes and constraints are
    // set before Awake runs.
    eng::BuildScope scope;
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 thick, so centring it at -0.5 puts its top at y = 0. Heights measured in the
    // tests are therefore heights over the floor.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->size = {20, 1, 60};
    runner = GameObject::Create("Player");
    auto* capsule = runner->AddComponent<eng::CapsuleCollider>();
    // Half of the 1.5 height, so the capsule reaches from y = 0 to 1.5 and starts out just
    // touching the floor.
    capsule->center = {0, 0.75f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.5f;
    // Without this the physics could tip the upright capsule over, and the character under it
    // would tilt along.
    runner->AddComponent<eng::Rigidbody>()->constraints = eng::RigidbodyConstraints::FreezeRotation;
    return content::AttachStickman(*runner, look);
  }
  eng::Transform* Bone(StickmanScript* s, int bone) { return FindBone(s->transform(), content::StickmanBoneName(bone)); }
  // This is the height of the foot bone, not of the sole. A caller that wants the sole must
  // subtract the bone's height while standing.
  float LowestFoot(StickmanScript* s) {
    return std::min(Bone(s, content::kFootL)->position().y, Bone(s, content::kFootR)->position().y);
  }

  GameObject* runner = nullptr;
};

TEST_F(Stickman, RunWalkAndStopSetTheLocomotionBools) {
  StickmanScript* s = Build();
  Step();
  struct Case {
    std::function<void()> call;
    bool run, walk, fall;
  } cases[] = {
      {[s] { s->PlayRun(); }, true, false, false},
      {[s] { s->PlayWalk(); }, false, true, false},
      {[s] { s->PlayStop(); }, false, false, false},
  };
  for (auto& c : cases) {
    // Each flag starts at the opposite of what is expected, so a call that leaves one untouched
    // fails. "fall" starts true because all three calls have to clear it.
    s->animator->SetBool("run", !c.run);
    s->animator->SetBool("walk", !c.walk);
    s->animator->SetBool("fall", true);
    c.call();
    EXPECT_EQ(s->animator->GetBool("run"), c.run);
    EXPECT_EQ(s->animator->GetBool("walk"), c.walk);
    EXPECT_EQ(s->animator->GetBool("fall"), c.fall);
  }
  // The last case, PlayStop, left "fall" false, so the true read next can only come from this
  // call.
  s->PlayFall();
  EXPECT_TRUE(s->animator->GetBool("fall"));
  EXPECT_EQ(CountLog(eng::LogLevel::Warning) + CountLog(eng::LogLevel::Error), 0);  // every parameter is there
}

TEST_F(Stickman, AFallStartedInTheFrameOfALandingStillPlaysOut) {
  StickmanScript* s = Build();
  s->PlayRun();
  Step(10);
  ASSERT_TRUE(s->animator->IsInState("Run"));
  // No Step may come between this trigger and PlayFall. The trigger stays pending until the
  // animator next updates, and if PlayFall did not drop it, it would end the new fall at once,
  // just as the second trigger below does on purpose.
  s->animator->SetTrigger("ground");  // a landing earlier in the frame...
  s->PlayFall();                      // ...then a new drop: the landing is lost
  Step(5);
  EXPECT_TRUE(s->animator->IsInState("Fall1"));

  s->animator->SetTrigger("ground");  // the real landing ends it
  Step();
  EXPECT_FALSE(s->animator->IsInState("Fall1"));
}

TEST_F(Stickman, AFallRunsOnAfterItsClipWithoutALandingAndTheNextClimbCanFallAgain) {
  StickmanScript* s = Build();
  s->PlayRun();
  Step(10);
  s->PlayFall();
  Step(5);
  ASSERT_TRUE(s->animator->IsInState("Fall1"));
  Step(60);  // landings are switched off by default: the fall plays out into the run
  EXPECT_FALSE(s->animator->IsInState("Fall1"));
  EXPECT_FALSE(s->animator->IsInState("Idle"));
  Step(60);  // and does not start over while "fall" stays set
  EXPECT_FALSE(s->animator->IsInState("Fall1"));

  // "fall" has been set since the first drop. PlayRun clears it, which is what lets the second
  // PlayFall start Fall1 again.
  s->PlayRun();  // the next climb...
  Step(20);
  EXPECT_TRUE(s->animator->IsInState("Run"));
  s->PlayFall();  // ...and its drop
  Step(3);
  EXPECT_TRUE(s->animator->IsInState("Fall1"));

  s->PlayStop();
  Step(60);
  EXPECT_TRUE(s->animator->IsInState("Idle"));
}

TEST_F(Stickman, ADancePicksEachOfTheFiveDances) {
  StickmanScript* s = Build();
  Step();
  std::set<int> picked;
  // The pick is random, so it needs many draws: with an even choice, 100 draws miss a given dance
  // with a chance of 0.8^100, about 2 in 10 billion.
  for (int i = 0; i < 100; ++i) {
    s->PlayDance();
    // Read before any Step: PlayDance enters the "Dance" state directly, and the next update moves
    // on by the integer. The parameter counts from 0 and the states from 1, so a pick of 0 ends in
    // "Dance 1".
    EXPECT_TRUE(s->animator->IsInState("Dance"));
    const int d = s->animator->GetInteger("dance");
    picked.insert(d);
    Step();
    EXPECT_TRUE(s->animator->IsInState("Dance " + std::to_string(d + 1))) << d;
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(Stickman, TheFirstFrameChoosesTheControllerByHowTheBricksAreCarried) {
  for (bool inHand : {false, true}) {
    for (Type editorChoice : {Type::Run, Type::Climb, Type::Swim}) {
      SCOPED_TRACE(std::to_string(inHand) + " " + std::to_string(int(editorChoice)));
      Settings::holdInHand = inHand;
      StickmanScript* s = Build();
      // Set after Build but before the first Step, so the first frame has to replace it. Climb and
      // Swim show that the choice made here has no say, only holdInHand.
      s->animationType = editorChoice;
      Step();
      EXPECT_EQ(s->animationType, inHand ? Type::Walk : Type::Run);
      EXPECT_EQ(s->animator->controller(),
                inHand ? content::StickmanWalkController() : content::StickmanRunController());
      // The parent is the runner, so the character goes with it. The Step then runs a frame before
      // the next round builds its own.
      eng::Destroy(s->transform()->parent()->gameObject());
      Step();
    }
  }
}

TEST_F(Stickman, ARunAskedForBeforeTheFirstFrameIsKept) {
  StickmanScript* s = Build();
  s->PlayRun();  // the level may start the run before the rig's first after-update step
  Step(20);
  EXPECT_TRUE(s->animator->IsInState("Run"));
}

TEST_F(Stickman, ClothesChooseTheMeshAndTheMaterialsInOrder) {
  // Red and blue alone tell the three apart: shirt (1, 0), hose (0, 1), skin (1, 1). That is why
  // the loop below compares only r and b.
  const eng::Color shirt{1, 0, 0, 1}, hose{0, 0, 1, 1}, skin{1, 1, 1, 1};
  struct Case {
    bool shirt, hose;
    StickmanMeshPtr mesh;
    // The order is shirt, hose, skin, and a missing garment closes the gap: skin has index 2 with
    // both, 1 with one and 0 with none. The mesh pieces store these indices, so mesh and list must
    // change together.
    std::vector<eng::Color> materials;
  } cases[] = {
      {true, true, content::StickmanMeshHoseShirt(), {shirt, hose, skin}},
      {false, true, content::StickmanMeshHose(), {hose, skin}},
      {true, false, content::StickmanMeshShirt(), {shirt, skin}},
      {false, false, content::StickmanMeshNormal(), {skin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh->name);
    content::StickmanLook look;
    look.shirt = c.shirt;
    look.hose = c.hose;
    look.colorShirt = shirt;
    look.colorHose = hose;
    look.colorHaut = skin;
    StickmanScript* s = Build(look);
    Step();
    ASSERT_EQ(s->skin()->sharedMesh(), c.mesh);
    const auto& m = s->skin()->sharedMaterials();
    // Stops the test here on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(m.size(), c.materials.size());
    EXPECT_EQ(int(m.size()), c.mesh->materialCount());
    for (std::size_t i = 0; i < m.size(); ++i) {
      EXPECT_EQ(m[i]->color.r, c.materials[i].r);
      EXPECT_EQ(m[i]->color.b, c.materials[i].b);
      EXPECT_EQ(m[i]->shader().kind, eng::ShaderKind::Toon);
    }
    // Every piece is on its bone and drawn with the material its index names.
    ASSERT_EQ(s->skin()->pieceCount(), int(c.mesh->pieces.size()));
    for (int i = 0; i < s->skin()->pieceCount(); ++i) {
      const auto& piece = c.mesh->pieces[std::size_t(i)];
      eng::MeshRenderer* r = s->skin()->renderer(i);
      EXPECT_EQ(r->transform()->parent()->gameObject()->name, piece.bone);
      // Compares the material objects, not their colours, so a piece holding a copy of the right
      // colour would fail.
      EXPECT_EQ(r->sharedMaterial(), m[std::size_t(piece.material)]);
    }
  }
}

TEST_F(Stickman, SwitchingTheSkinOffHidesTheWholeFigure) {
  StickmanScript* s = Build();
  Step();
  s->skin()->SetEnabled(false);
  for (int i = 0; i < s->skin()->pieceCount(); ++i) EXPECT_FALSE(s->skin()->renderer(i)->enabled());
  s->skin()->SetEnabled(true);
  for (int i = 0; i < s->skin()->pieceCount(); ++i) EXPECT_TRUE(s->skin()->renderer(i)->enabled());
}

TEST_F(Stickman, TheRagdollIsElevenBodiesOnTheLimbsAndNotTheRunnersOwnBody) {
  StickmanScript* s = Build();
  ASSERT_EQ(s->ignore.size(), 1u);
  EXPECT_EQ(s->ignore[0].get(), runner);
  EXPECT_EQ(s->rigs.size(), 11u);
  EXPECT_EQ(s->cols.size(), 11u);
  for (eng::Rigidbody* rb : s->rigs) EXPECT_NE(rb->gameObject(), runner);
  // Gathered again with the runner's body below the character, it is still left out.
  s->ignore.emplace_back(s->rigs.front()->gameObject());
  // Both lists are rebuilt, not added to: 11 limbs less the newly ignored one leave 10, where
  // appending would give 21.
  s->SetRigidbodys();
  s->SetCollider();
  EXPECT_EQ(s->rigs.size(), 10u);
  EXPECT_EQ(s->cols.size(), 10u);
}

TEST_F(Stickman, SwitchingTheRagdollOffAlwaysLeavesTheOwnBodyDynamicAndTheLimbsCarried) {
  StickmanScript* s = Build();
  Step();
  auto* own = runner->GetComponent<eng::Rigidbody>();
  auto* ownCollider = runner->GetComponent<eng::Collider>();
  GameObject* bare = GameObject::Create("Backpack");  // an own part with neither: skipped
  s->ignore.emplace_back(bare);
  // The own body starts once dynamic and once frozen with its collider off. Ending dynamic both
  // times shows that switching off writes fixed values and does not restore what it found.
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    own->isKinematic = before;
    own->useGravity = !before;
    // Starts on a different mode, so the ContinuousSpeculative expected at the end must have been
    // written by the switch.
    own->collisionDetectionMode = eng::CollisionDetectionMode::Discrete;
    ownCollider->SetEnabled(!before);
    s->SetRagdoll(true);
    EXPECT_FALSE(s->animator->enabled());
    EXPECT_TRUE(own->isKinematic);
    EXPECT_FALSE(own->useGravity);
    EXPECT_FALSE(ownCollider->enabled());
    for (eng::Rigidbody* rb : s->rigs) EXPECT_TRUE(!rb->isKinematic && rb->useGravity);
    for (eng::Collider* c : s->cols) EXPECT_TRUE(c->enabled());

    s->SetRagdoll(false);
    EXPECT_TRUE(s->animator->enabled());
    EXPECT_FALSE(own->isKinematic);
    EXPECT_TRUE(own->useGravity);
    EXPECT_TRUE(ownCollider->enabled());
    EXPECT_EQ(own->collisionDetectionMode, eng::CollisionDetectionMode::ContinuousSpeculative);
    for (eng::Rigidbody* rb : s->rigs) EXPECT_TRUE(rb->isKinematic && !rb->useGravity);
    for (eng::Collider* c : s->cols) EXPECT_FALSE(c->enabled());
  }
}

TEST_F(Stickman, ARagdollDeathShakesTheCameraAndThrowsTheLimbsBackTogether) {
  StickmanScript* s = Build();
  GameObject* cam = GameObject::Create("Main Camera");
  // The shaker has to be in the scene before Die; nothing hands it to the character.
  auto* shaker = cam->AddComponent<eng::CameraShaker>();
  s->PlayRun();
  Step(10);
  const Vector3 hipsBefore = Bone(s, content::kHips)->position();
  s->Die(true);
  // The unrotated figure faces +z, so forward times -10 is -10 along z. The velocities are checked
  // before any Step, while gravity, joints and contacts have not changed them yet.
  s->AddRagdollVelocity(s->transform()->forward(), -10.0f);
  EXPECT_EQ(shaker->activeShakes(), 1);
  for (eng::Rigidbody* rb : s->rigs) EXPECT_NEAR(rb->velocity().z, -10.0f, 1e-4f);
  Step(120);
  const Vector3 hips = Bone(s, content::kHips)->position();
  EXPECT_LT(hips.z, hipsBefore.z - 3.0f);  // thrown back along the path
  EXPECT_GT(hips.y, 0.0f);                  // lying on the floor, not through it
  EXPECT_LT(hips.y, 0.35f);
  // Still one body: every limb within reach of the bone it hangs from.
  for (int b : {content::kSpine, content::kHead, content::kLowerArmL, content::kLowerArmR, content::kLowerLegL,
                content::kLowerLegR, content::kUpperLegL, content::kUpperArmR}) {
    eng::Transform* bone = Bone(s, b);
    const float rest = bone->localPosition().magnitude();
    EXPECT_NEAR(Vector3::Distance(bone->position(), bone->parent()->position()), rest, 0.05f) << content::StickmanBoneName(b);
  }
  EXPECT_EQ(runner->transform().position(), Vector3::zero());  // the own body stood frozen
}

TEST_F(Stickman, AfterARagdollTheRevivedFigureRunsOnFromItsRestPose) {
  StickmanScript* s = Build();
  s->PlayRun();
  Step(10);
  s->Die(true);
  Step(60);
  s->SetRagdoll(false);  // the revive
  Step(2);
  EXPECT_TRUE(s->animator->IsInState("Run"));  // where it was, not back to standing
  EXPECT_NEAR(Bone(s, content::kHips)->localPosition().y, 0.72f, 0.06f);
  // The local height alone would pass even if the figure stood away from where it died. The runner
  // stayed at the origin, so the hips belong over it in world space too.
  EXPECT_LT(Vector3::Distance(Bone(s, content::kHips)->position(), Vector3{0, 0.72f, 0}), 0.1f);
}

TEST_F(Stickman, ADeathByAnimationPlaysItAndAnUndoStandsTheFigureUp) {
  content::StickmanLook look;
  look.deathType = StickmanScript::DeathType::Animation;
  StickmanScript* s = Build(look);
  s->PlayRun();
  Step(10);
  s->Die(true);
  Step(90);
  EXPECT_TRUE(s->animator->IsInState("Death"));
  EXPECT_TRUE(s->animator->enabled());
  EXPECT_LT(Bone(s, content::kHips)->position().y, 0.3f);  // flat on the floor
  // The limbs stayed carried by the animation, so this death type never switched the ragdoll on.
  for (eng::Rigidbody* rb : s->rigs) EXPECT_TRUE(rb->isKinematic);
  s->Die(false);
  // No Step comes before this, so Die(false) must change the state itself and not wait for a
  // transition.
  EXPECT_TRUE(s->animator->IsInState("Idle"));
  EXPECT_FALSE(s->animator->GetBool("die"));
}

// The clips pose the figure as a body moves: feet on the floor while running, walking,
// standing and dancing, never through it.
TEST_F(Stickman, FeetStayOnTheFloorThroughEveryGroundedClip) {
  StickmanScript* s = Build();
  Step();
  // Foot bone height in the standing pose. Subtracting it turns LowestFoot into the height of the
  // lower sole over the floor, about 0 when standing.
  const float ankle = Bone(s, content::kFootL)->position().y;  // over the sole, standing
  struct Case {
    const char* name;
    std::function<void()> start;
    float lift;  // how high the lower foot may rise: a run has its moment of flight
  } cases[] = {
      {"idle", [s] { s->PlayStop(); }, 0.03f},
      {"run", [s] { s->PlayRun(); }, 0.25f},
      {"walk", [s] { s->PlayWalk(); }, 0.05f},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int d = 0; d < 5; ++d)
    all.push_back({"dance", [s, d] {
                     // Goes round PlayDance, whose pick is random, so each dance is measured
                     // exactly once. d is captured by value because the lambda runs after this
                     // loop has ended.
                     s->animator->Play("Dance");
                     s->animator->SetInteger("dance", d);
                   },
                   d == 4 ? 0.12f : 0.03f});  // jumping jacks hop
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    c.start();
    Step(30);  // past any blend
    float lowest = 10, highest = -10;
    for (int i = 0; i < 150; ++i) {
      Step();
      float sole = LowestFoot(s) - ankle;
      lowest = std::min(lowest, sole);
      highest = std::max(highest, sole);
    }
    // The lowest sole is bounded from both sides, against sinking and against hovering all the
    // time, and the highest by the clip's own lift: a sole at 0.2 passes for the run but fails for
    // the walk.
    EXPECT_GT(lowest, -0.05f);  // never sinks into the floor
    EXPECT_LT(lowest, 0.03f);   // stands on it
    EXPECT_LT(highest, c.lift);
  }
}

TEST_F(Stickman, EveryClipGivesAFinitePoseOfEveryBone) {
  const content::StickmanClips& clips = content::StickmanClipSet();
  std::vector<eng::AnimationClipPtr> all = {clips.idle, clips.run,  clips.walk, clips.carryIdle, clips.carryWalk,
                                            clips.fall, clips.jump, clips.death};
  all.insert(all.end(), clips.dances.begin(), clips.dances.end());
  for (const auto& clip : all) {
    SCOPED_TRACE(clip->name);
    eng::Pose pose;
    pose.bones.resize(content::kStickmanBoneCount);
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      // Each sample starts from an untouched pose, so a bone written at an earlier t cannot carry
      // over into this one.
      eng::Pose p = pose;
      clip->sample(t, p);
      for (const auto& b : p.bones) {
        // One check covers all three coordinates: a NaN or an infinity in any of them makes the
        // sum non-finite, and opposite infinities add up to NaN.
        EXPECT_TRUE(std::isfinite(b.position.x + b.position.y + b.position.z));
        // The squared length of the quaternion, which must be 1 for it to be a pure rotation.
        EXPECT_NEAR(b.rotation.x * b.rotation.x + b.rotation.y * b.rotation.y + b.rotation.z * b.rotation.z +
                        b.rotation.w * b.rotation.w,
                    1.0f, 1e-3f);
      }
    }
    // Clips that play once may end in another pose than they began, but a loop with a gap here
    // would jump each time it wraps.
    if (clip->loop) {  // a loop meets itself
      eng::Pose a = pose, b = pose;
      clip->sample(0.0f, a);
      clip->sample(1.0f, b);
      for (std::size_t i = 0; i < a.bones.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(a.bones[i].position, b.bones[i].position), 0.0f, 1e-4f) << i;
        // Compared as an angle because q and -q are the same rotation, though all their components
        // differ in sign.
        EXPECT_NEAR(eng::Quaternion::Angle(a.bones[i].rotation, b.bones[i].rotation), 0.0f, 0.5f) << i;
      }
    }
  }
}

}  // namespace
}  // namespace test
