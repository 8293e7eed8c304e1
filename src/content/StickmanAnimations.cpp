// The stick figure's clips and controllers. Angles are degrees in each bone's own space on
// top of its rest pose; a hanging limb swings forward with a negative turn about x, a knee
// bends with a positive one, and a left limb moves out to the side with a negative turn
// about z (a right one with a positive turn).
#include "content/StickmanAnimations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/math/Mathf.h"

namespace content {
namespace {

using eng::Pose;
using eng::Quaternion;
using eng::Vector3;

constexpr float kTau = 2.0f * eng::Mathf::PI;

float Phase(float t, float a, float b) { return eng::Mathf::Clamp01((t - a) / (b - a)); }
float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }

void Turn(Pose& p, int bone, float x, float y = 0.0f, float z = 0.0f) {
  Quaternion& r = p.bones[std::size_t(bone)].rotation;
  r = r * Quaternion::Euler(x, y, z);
}
// Swings a hanging limb forward (negative: backward).
void Swing(Pose& p, int bone, float forward) { Turn(p, bone, -forward); }
// Moves an arm or leg out to its own side.
void Spread(Pose& p, int bone, bool left, float degrees) { Turn(p, bone, 0, 0, left ? -degrees : degrees); }
void Move(Pose& p, int bone, Vector3 d) { p.bones[std::size_t(bone)].position += d; }

// Hip to ankle, the thigh (0.33) and the shin (0.30) end to end.
constexpr float kLegLength = 0.63f;

// Bends both legs so that the hips sink by depth while the feet stay flat where they stand:
// each thigh swings forward by half the knee's bend and each foot tips back by as much.
void Crouch(Pose& p, float depth) {
  const float half = std::acos(1.0f - std::clamp(depth, 0.0f, 0.5f) / kLegLength) * eng::Mathf::Rad2Deg;
  for (int leg : {kUpperLegL, kUpperLegR}) {
    Swing(p, leg, half);
    Turn(p, leg + 1, 2.0f * half);
    Turn(p, leg + 2, -half);
  }
  Move(p, kHips, {0, -depth, 0});
}

bool Rigged(const Pose& p) { return p.bones.size() >= std::size_t(kStickmanBoneCount); }

// ---- on foot ------------------------------------------------------------------------------

void Idle(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float b = std::sin(kTau * t);  // one breath a pass
  Turn(p, kSpine, 2.0f + 1.5f * b);
  Turn(p, kHead, -2.0f - 1.5f * b, 4.0f * std::sin(kTau * t + 1.0f));
  Spread(p, kUpperArmL, true, 2.0f * b);
  Spread(p, kUpperArmR, false, 2.0f * b);
  Swing(p, kLowerArmL, 8.0f + 2.0f * b);
  Swing(p, kLowerArmR, 8.0f + 2.0f * b);
  Crouch(p, 0.006f * (1.0f + b));
}

// One pass is two strides. The legs swing wide with the knees folding as each leg comes
// through, the arms pump against them with bent elbows, the body leans in and bobs twice.
void Run(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float a = kTau * t, s = std::sin(a), c = std::cos(a);
  Swing(p, kUpperLegL, 48.0f * s);
  Swing(p, kUpperLegR, -48.0f * s);
  Turn(p, kLowerLegL, 12.0f + 78.0f * std::max(0.0f, c));
  Turn(p, kLowerLegR, 12.0f + 78.0f * std::max(0.0f, -c));
  Turn(p, kFootL, 25.0f * std::max(0.0f, c) - 12.0f * std::max(0.0f, s));
  Turn(p, kFootR, 25.0f * std::max(0.0f, -c) - 12.0f * std::max(0.0f, -s));
  Swing(p, kUpperArmL, -42.0f * s);
  Swing(p, kUpperArmR, 42.0f * s);
  Swing(p, kLowerArmL, 85.0f + 12.0f * s);
  Swing(p, kLowerArmR, 85.0f - 12.0f * s);
  Turn(p, kHips, 0, 9.0f * s);
  Turn(p, kSpine, 14.0f, -16.0f * s);
  Turn(p, kHead, -12.0f, 7.0f * s);
  // Lowest as the legs pass (the foot under the body bears the weight), highest in the
  // flight between strides.
  Move(p, kHips, {0, 0.04f * (0.5f - 0.5f * std::cos(2.0f * a)) - 0.012f, 0});
}

void WalkLegs(float t, Pose& p) {
  const float a = kTau * t, s = std::sin(a), c = std::cos(a);
  Swing(p, kUpperLegL, 28.0f * s);
  Swing(p, kUpperLegR, -28.0f * s);
  Turn(p, kLowerLegL, 5.0f + 42.0f * std::max(0.0f, c));
  Turn(p, kLowerLegR, 5.0f + 42.0f * std::max(0.0f, -c));
  Turn(p, kFootL, 15.0f * std::max(0.0f, c));
  Turn(p, kFootR, 15.0f * std::max(0.0f, -c));
  Turn(p, kHips, 0, 6.0f * s);
  Move(p, kHips, {0, 0.03f * (0.5f + 0.5f * std::cos(2.0f * a)) - 0.03f, 0});
}

void Walk(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float s = std::sin(kTau * t);
  WalkLegs(t, p);
  Swing(p, kUpperArmL, -24.0f * s);
  Swing(p, kUpperArmR, 24.0f * s);
  Swing(p, kLowerArmL, 22.0f);
  Swing(p, kLowerArmR, 22.0f);
  Turn(p, kSpine, 4.0f, -6.0f * s);
  Turn(p, kHead, -3.0f, 5.0f * s);
}

// Both hands held out in front at chest height, as under a stack of bricks; bob is the
// load's sway with the steps.
void CarryArms(Pose& p, float bob) {
  Swing(p, kUpperArmL, 52.0f + bob);
  Swing(p, kUpperArmR, 52.0f + bob);
  Spread(p, kUpperArmL, true, -6.0f);
  Spread(p, kUpperArmR, false, -6.0f);
  Swing(p, kLowerArmL, 48.0f);
  Swing(p, kLowerArmR, 48.0f);
}

void CarryWalk(float t, Pose& p) {
  if (!Rigged(p)) return;
  WalkLegs(t, p);
  CarryArms(p, 3.0f * std::cos(2.0f * kTau * t));
  Turn(p, kSpine, -4.0f, -4.0f * std::sin(kTau * t));  // leans back a little under the load
  Turn(p, kHead, 2.0f);
}

void CarryIdle(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float b = std::sin(kTau * t);
  CarryArms(p, 1.5f * b);
  Turn(p, kSpine, -3.0f + 1.0f * b);
  Crouch(p, 0.006f * (1.0f + b));
}

// ---- in the air ---------------------------------------------------------------------------

// Off the top of a staircase: the arms fly up and wave, the legs pedal; the first 0.25 s
// blend it in, so it reads as a startled drop, not a pose.
void Fall(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float w = Smooth(Phase(t, 0.0f, 0.3f));
  const float f = std::sin(kTau * 3.0f * t);
  Spread(p, kUpperArmL, true, (150.0f + 15.0f * f) * w);
  Spread(p, kUpperArmR, false, (150.0f - 15.0f * f) * w);
  Swing(p, kLowerArmL, 25.0f * w);
  Swing(p, kLowerArmR, 25.0f * w);
  Swing(p, kUpperLegL, (40.0f + 14.0f * f) * w);
  Swing(p, kUpperLegR, (-8.0f - 14.0f * f) * w);
  Turn(p, kLowerLegL, 55.0f * w);
  Turn(p, kLowerLegR, 75.0f * w);
  Turn(p, kSpine, -8.0f * w);
  Turn(p, kHead, -14.0f * w);
}

// A crouch, a push with the arms thrown up, then the knees tuck.
void Jump(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float crouch = Smooth(Phase(t, 0.0f, 0.18f)) * (1.0f - Smooth(Phase(t, 0.2f, 0.38f)));
  const float up = Smooth(Phase(t, 0.22f, 0.45f));
  const float tuck = Smooth(Phase(t, 0.5f, 0.8f));
  Crouch(p, 0.18f * crouch);
  Swing(p, kUpperLegL, 35.0f * tuck);
  Swing(p, kUpperLegR, 20.0f * tuck);
  Turn(p, kLowerLegL, 70.0f * tuck);
  Turn(p, kLowerLegR, 85.0f * tuck);
  Turn(p, kSpine, 28.0f * crouch - 6.0f * up);
  Swing(p, kUpperArmL, -45.0f * crouch + 165.0f * up);
  Swing(p, kUpperArmR, -45.0f * crouch + 165.0f * up);
  Swing(p, kLowerArmL, 20.0f * (crouch + up));
  Swing(p, kLowerArmR, 20.0f * (crouch + up));
  Turn(p, kHead, -10.0f * up);
}

// ---- the five dances ----------------------------------------------------------------------

// Points up and out to the right, then down across the body, the other hand on the hip.
void DanceDisco(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float a = kTau * t, w = 0.5f - 0.5f * std::cos(a), s = std::sin(a);
  Spread(p, kUpperArmR, false, -35.0f + 175.0f * w);
  Swing(p, kUpperArmR, 40.0f * (1.0f - w));
  Spread(p, kUpperArmL, true, 35.0f);
  Spread(p, kLowerArmL, true, -100.0f);  // the forearm folds back to the hip
  Turn(p, kHips, 0, 0, 6.0f * s);
  Turn(p, kUpperLegL, 0, 0, -6.0f * s);
  Turn(p, kUpperLegR, 0, 0, -6.0f * s);
  Crouch(p, 0.035f + 0.02f * std::sin(2.0f * a));
  Move(p, kHips, {0.04f * s, 0, 0});
  Turn(p, kSpine, 0, 0, -4.0f * s);
  Turn(p, kHead, -15.0f * w, 12.0f * w);
}

// Both arms up, waving from side to side, bouncing at the knees twice a pass.
void DanceCheer(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float a = kTau * t, s = std::sin(a), bounce = 0.5f - 0.5f * std::cos(2.0f * a);
  Spread(p, kUpperArmL, true, 150.0f + 18.0f * s);
  Spread(p, kUpperArmR, false, 150.0f - 18.0f * s);
  Swing(p, kLowerArmL, 15.0f);
  Swing(p, kLowerArmR, 15.0f);
  Crouch(p, 0.07f * bounce);
  Move(p, kHips, {0.03f * s, 0, 0});
  Turn(p, kHips, 0, 0, 5.0f * s);
  Turn(p, kSpine, 6.0f * bounce, 0, -5.0f * s);
  Turn(p, kHead, -8.0f * bounce, 0, 6.0f * s);
}

// Knees bent, hips one way and shoulders the other, elbows out.
void DanceTwist(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float s = std::sin(kTau * t);
  Turn(p, kHips, 0, 32.0f * s);
  Crouch(p, 0.09f);
  Turn(p, kSpine, 10.0f, -55.0f * s);
  Turn(p, kFootL, 0, -25.0f * s);
  Turn(p, kFootR, 0, -25.0f * s);
  Spread(p, kUpperArmL, true, 45.0f);
  Spread(p, kUpperArmR, false, 45.0f);
  Swing(p, kUpperArmL, 20.0f * s);
  Swing(p, kUpperArmR, -20.0f * s);
  Swing(p, kLowerArmL, 90.0f);
  Swing(p, kLowerArmR, 90.0f);
  Turn(p, kHead, -6.0f, 22.0f * s);
}

// Four stiff beats a pass, each snapping into place in a quarter of its beat.
void DanceRobot(float t, Pose& p) {
  if (!Rigged(p)) return;
  struct Beat {
    float leftOut, leftForward, leftForearmUp, rightOut, rightForward, rightForearmUp, look, dip;
  };
  static const Beat beats[4] = {
      {85, 0, 90, 0, 90, 0, 30, 0},
      {0, 90, 0, 85, 0, 90, -30, 0},
      {85, 0, -90, 85, 0, -90, 0, 0.05f},
      {0, 90, 90, 0, 90, 90, 0, 0},
  };
  const float beats4 = t * 4.0f;
  const int k = std::min(3, int(beats4));
  const float e = Smooth(eng::Mathf::Clamp01((beats4 - float(k)) * 4.0f));
  const Beat& from = beats[(k + 3) % 4];
  const Beat& to = beats[k];
  auto mix = [e](float x, float y) { return x + (y - x) * e; };
  Spread(p, kUpperArmL, true, mix(from.leftOut, to.leftOut));
  Swing(p, kUpperArmL, mix(from.leftForward, to.leftForward));
  Spread(p, kUpperArmR, false, mix(from.rightOut, to.rightOut));
  Swing(p, kUpperArmR, mix(from.rightForward, to.rightForward));
  // A forearm folds up the way its upper arm points: out to the side, or forward.
  const float leftUp = mix(from.leftForearmUp, to.leftForearmUp);
  const float rightUp = mix(from.rightForearmUp, to.rightForearmUp);
  const float leftSide = mix(from.leftOut, to.leftOut) / 85.0f, rightSide = mix(from.rightOut, to.rightOut) / 85.0f;
  Spread(p, kLowerArmL, true, leftUp * leftSide);
  Swing(p, kLowerArmL, leftUp * (1.0f - leftSide));
  Spread(p, kLowerArmR, false, rightUp * rightSide);
  Swing(p, kLowerArmR, rightUp * (1.0f - rightSide));
  Turn(p, kHead, 0, mix(from.look, to.look));
  // A small give at the knees on every beat, gone again by the next.
  const float give = std::sin(eng::Mathf::PI * eng::Mathf::Clamp01(beats4 - float(k)));
  Crouch(p, mix(from.dip, to.dip) + 0.012f * give);
}

// Jumping jacks: arms and legs out on each hop, in again on the next.
void DanceJacks(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float a = kTau * t, w = 0.5f - 0.5f * std::cos(a), hop = std::fabs(std::sin(a));
  Spread(p, kUpperArmL, true, 165.0f * w);
  Spread(p, kUpperArmR, false, 165.0f * w);
  Spread(p, kUpperLegL, true, 18.0f * w);
  Spread(p, kUpperLegR, false, 18.0f * w);
  Spread(p, kFootL, true, -18.0f * w);
  Spread(p, kFootR, false, -18.0f * w);
  Turn(p, kLowerLegL, 14.0f * (1.0f - hop));
  Turn(p, kLowerLegR, 14.0f * (1.0f - hop));
  Move(p, kHips, {0, 0.1f * hop - 0.025f * w, 0});
  Turn(p, kHead, -6.0f * w);
}

// ---- death --------------------------------------------------------------------------------

// Knocked flat on the back: the body tips over faster and faster, lands with a small bounce
// and lies with the arms flung out.
void Death(float t, Pose& p) {
  if (!Rigged(p)) return;
  const float f = Phase(t, 0.0f, 0.5f), e = f * f;
  const float bounce = 0.05f * std::sin(eng::Mathf::PI * Phase(t, 0.5f, 0.75f));
  Turn(p, kHips, -88.0f * e);
  Move(p, kHips, {0, -0.58f * e + bounce, -0.12f * e});
  Turn(p, kSpine, -4.0f * e);
  Turn(p, kHead, -18.0f * e, 20.0f * Phase(t, 0.55f, 1.0f));
  Spread(p, kUpperArmL, true, 75.0f * e);
  Spread(p, kUpperArmR, false, 70.0f * e);
  // Lying on its back, a forearm's "forward" is up: the elbows bend out along the ground.
  Spread(p, kLowerArmL, true, 30.0f * e);
  Spread(p, kLowerArmR, false, 12.0f * e);
  Swing(p, kUpperLegL, 28.0f * e);
  Turn(p, kLowerLegL, 40.0f * e);
  Turn(p, kLowerLegR, 8.0f * e);
}

// ---- controllers --------------------------------------------------------------------------

struct Locomotion {
  eng::AnimationClipPtr idle, run, walk;
};

eng::AnimatorControllerPtr MakeController(std::string name, const Locomotion& m) {
  const StickmanClips& clips = StickmanClipSet();
  auto c = std::make_shared<eng::AnimatorController>(std::move(name));
  for (const char* b : {"run", "walk", "fall", "die"}) c->AddBool(b);
  c->AddTrigger("ground");
  c->AddTrigger("jump");
  c->AddInt("dance");

  c->AddState("Idle", m.idle);
  c->AddState("Run", m.run);
  c->AddState("Walk", m.walk);
  c->AddState("Fall1", clips.fall);
  // Back on its feet after a fall, running: like "Run", except that the "fall" still set
  // from the drop does not send it falling again. The next climb clears "fall" and hands
  // over to "Run", where a new drop is seen.
  c->AddState("Landed", m.run);
  c->AddState("Jump", clips.jump);
  c->AddState("Dance", m.idle);
  for (int i = 0; i < 5; ++i) c->AddState("Dance " + std::to_string(i + 1), clips.dances[std::size_t(i)]);
  c->AddState("Death", clips.death);

  c->AddAnyStateTransition("Death").If("die").FadeFor(0.1f);
  c->AddAnyStateTransition("Jump").If("jump").FadeFor(0.08f);

  // A fall is checked before anything else a state may go to.
  for (const char* from : {"Idle", "Run", "Walk"}) c->AddTransition(from, "Fall1").If("fall").FadeFor(0.12f);
  c->AddTransition("Idle", "Run").If("run").FadeFor(0.15f);
  c->AddTransition("Idle", "Walk").If("walk").FadeFor(0.2f);
  c->AddTransition("Run", "Walk").If("walk").FadeFor(0.2f);
  c->AddTransition("Run", "Idle").IfNot("run").IfNot("walk").FadeFor(0.2f);
  c->AddTransition("Walk", "Run").If("run").FadeFor(0.2f);
  c->AddTransition("Walk", "Idle").IfNot("walk").IfNot("run").FadeFor(0.2f);

  // A landing ends the fall at once; without one (landings are a design switch) the fall
  // plays out and runs on, about the time a drop from a few steps takes.
  c->AddTransition("Fall1", "Landed").If("ground").FadeFor(0.1f);
  c->AddTransition("Fall1", "Landed").AtExitTime(1.0f).FadeFor(0.25f);
  c->AddTransition("Landed", "Run").IfNot("fall").If("run").FadeFor(0.15f);
  c->AddTransition("Landed", "Walk").If("walk").FadeFor(0.2f);
  c->AddTransition("Landed", "Idle").IfNot("run").IfNot("walk").FadeFor(0.2f);
  c->AddTransition("Jump", "Landed").If("ground").FadeFor(0.1f);
  c->AddTransition("Jump", "Fall1").AtExitTime(1.0f).FadeFor(0.15f);

  for (int i = 0; i < 5; ++i) c->AddTransition("Dance", "Dance " + std::to_string(i + 1)).Equals("dance", i).FadeFor(0.25f);
  c->AddTransition("Death", "Idle").IfNot("die").FadeFor(0.2f);
  return c;
}

}  // namespace

const char* StickmanBoneName(int bone) {
  static const char* names[kStickmanBoneCount] = {
      "Hips",      "Spine",      "Head",   "UpperArm.L", "LowerArm.L", "Hand.L",     "UpperArm.R", "LowerArm.R",
      "Hand.R",    "UpperLeg.L", "LowerLeg.L", "Foot.L",  "UpperLeg.R", "LowerLeg.R", "Foot.R"};
  return bone >= 0 && bone < kStickmanBoneCount ? names[bone] : "";
}

const StickmanClips& StickmanClipSet() {
  static const StickmanClips clips = [] {
    StickmanClips c;
    c.idle = eng::MakeClip("Idle", 2.4f, true, Idle);
    c.run = eng::MakeClip("Run", 0.62f, true, Run);
    c.walk = eng::MakeClip("Walk", 1.0f, true, Walk);
    c.carryIdle = eng::MakeClip("CarryIdle", 2.4f, true, CarryIdle);
    c.carryWalk = eng::MakeClip("CarryWalk", 0.9f, true, CarryWalk);
    c.fall = eng::MakeClip("Fall", 0.8f, false, Fall);
    c.jump = eng::MakeClip("Jump", 0.6f, false, Jump);
    c.death = eng::MakeClip("Death", 1.1f, false, Death);
    c.dances = {eng::MakeClip("Disco", 1.1f, true, DanceDisco), eng::MakeClip("Cheer", 0.8f, true, DanceCheer),
                eng::MakeClip("Twist", 0.7f, true, DanceTwist), eng::MakeClip("Robot", 1.6f, true, DanceRobot),
                eng::MakeClip("Jacks", 0.8f, true, DanceJacks)};
    return c;
  }();
  return clips;
}

eng::AnimatorControllerPtr StickmanRunController() {
  static const auto c = MakeController("Run", {StickmanClipSet().idle, StickmanClipSet().run, StickmanClipSet().walk});
  return c;
}

eng::AnimatorControllerPtr StickmanWalkController() {
  // Whatever gameplay asks for, a figure with its hands full walks.
  static const auto c = MakeController(
      "Walk", {StickmanClipSet().carryIdle, StickmanClipSet().carryWalk, StickmanClipSet().carryWalk});
  return c;
}

eng::AnimatorControllerPtr StickmanSwimController() {
  static const auto c = MakeController("Swim", {StickmanClipSet().idle, StickmanClipSet().run, StickmanClipSet().walk});
  return c;
}

eng::AnimatorControllerPtr StickmanClimbController() {
  static const auto c = MakeController("Climb", {StickmanClipSet().idle, StickmanClipSet().run, StickmanClipSet().walk});
  return c;
}

}  // namespace content
