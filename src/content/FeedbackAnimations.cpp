// The feedback labels' clips, written as curves of normalised time.
#include "content/FeedbackAnimations.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace content {
namespace {

using eng::Pose;

// Share of the way through [a, b] that t is, 0 before and 1 after.
float Phase(float t, float a, float b) { return eng::Mathf::Clamp01((t - a) / (b - a)); }

float EaseOut(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }

// Overshoots a little past 1 and settles: the "pop" of a label.
float EaseOutBack(float x) {
  const float c = 1.70158f;
  const float u = x - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

void SetScale(Pose& pose, float s) {
  if (!pose.bones.empty()) pose.bones[0].scale = pose.bones[0].scale * s;
}
void Raise(Pose& pose, float units) {
  if (!pose.bones.empty()) pose.bones[0].position.y += units;
}
void Turn(Pose& pose, float degrees) {
  if (!pose.bones.empty()) pose.bones[0].rotation = pose.bones[0].rotation * eng::Quaternion::Euler(0, 0, degrees);
}
void SetAlpha(Pose& pose, float a) {
  if (!pose.values.empty()) pose.values[0] = a;
}

// 1.4 s: pops in over a fifth of a second with an overshoot, drifts up, fades in the last
// third. Long enough to read one word at a glance, short enough not to cover the next.
void PraiseClip(float t, Pose& pose) {
  SetScale(pose, std::max(0.0f, EaseOutBack(Phase(t, 0.0f, 0.16f))) * (1.0f + 0.08f * Phase(t, 0.7f, 1.0f)));
  Raise(pose, 60.0f * EaseOut(Phase(t, 0.1f, 1.0f)));
  SetAlpha(pose, Phase(t, 0.0f, 0.06f) * (1.0f - Phase(t, 0.68f, 1.0f)));
}

// 1.8 s: lands from twice its size, shakes like a struck sign, pulses about two and a half
// times a second while power starts, then fades.
void FeverClip(float t, Pose& pose) {
  const float land = Phase(t, 0.0f, 0.08f);
  const float slam = 2.2f - 1.2f * EaseOut(land);
  const float pulse = 1.0f + 0.06f * std::sin(t * 2.0f * eng::Mathf::PI * 4.5f) * Phase(t, 0.08f, 0.2f);
  SetScale(pose, slam * pulse);
  const float wobble = Phase(t, 0.08f, 0.45f);
  Turn(pose, 7.0f * (1.0f - wobble) * std::sin(wobble * 6.0f * eng::Mathf::PI));
  SetAlpha(pose, land * (1.0f - Phase(t, 0.75f, 1.0f)));
}

// 0.45 s: from 1.9 times its size down past it and back, so each number lands with a thump.
void BounceClip(float t, Pose& pose) {
  const float x = Phase(t, 0.0f, 1.0f);
  SetScale(pose, 1.9f - 0.9f * EaseOutBack(x));
}

}  // namespace

eng::AnimatorControllerPtr FeedbackController() {
  static const eng::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Feedback");
    c->AddState("Hidden");
    c->AddState("Feedback", eng::MakeClip("Feedback", 1.4f, false, PraiseClip));
    return c;
  }();
  return controller;
}

eng::AnimatorControllerPtr FeverFeedbackController() {
  static const eng::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("FeverFeedback");
    c->AddState("Hidden");
    c->AddState("FeverFeedback", eng::MakeClip("FeverFeedback", 1.8f, false, FeverClip));
    return c;
  }();
  return controller;
}

eng::AnimatorControllerPtr BounceController() {
  static const eng::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<eng::AnimatorController>("Countdown");
    c->AddState("Rest");
    c->AddState("Bounce", eng::MakeClip("Bounce", 0.45f, false, BounceClip));
    return c;
  }();
  return controller;
}

void BindUiElement(eng::Animator& animator, eng::Transform& element, eng::CanvasGroup* group, float restAlpha) {
  animator.updateMode = eng::Animator::UpdateMode::UnscaledTime;
  animator.AddBone(&element);
  if (!group) return;
  group->alpha = restAlpha;
  eng::Ref<eng::CanvasGroup> g(group);
  animator.AddValue(restAlpha, [g](float a) {
    if (g) g->alpha = a;
  });
}

}  // namespace content
