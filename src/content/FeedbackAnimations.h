// The motion of the feedback labels: the controllers their animators run, with the states
// the feedback code plays by name ("Feedback", "FeverFeedback", "Bounce"), and the binding
// of a UI element's placement and alpha to an animator.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

// The praise word: hidden at rest; "Feedback" pops it in, lets it drift up and fades it.
eng::AnimatorControllerPtr FeedbackController();
// The fever banner: hidden at rest; "FeverFeedback" slams it in, wobbles it and fades it.
eng::AnimatorControllerPtr FeverFeedbackController();
// A countdown number: at rest at full size; "Bounce" pops it from large to its size.
eng::AnimatorControllerPtr BounceController();

// Makes element the animator's bone 0 (scale, position, turn) and, with a group, the group's
// alpha its value 0, resting at restAlpha. UI motion runs in real time, so it plays on
// while the game is paused.
void BindUiElement(eng::Animator& animator, eng::Transform& element, eng::CanvasGroup* group, float restAlpha);

}  // namespace content
