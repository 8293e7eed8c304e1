// The hopper's autopilot at work, a frame at a time.
#include "hopper/Pilot.h"

#include "flow/ConsentDialog.h"
#include "flow/GameScript.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "hopper/Run.h"
#include "hopper/Scene.h"
#include "platform/ads/AdMediation.h"
#include "platform/input/Input.h"
#include "ui_kit/ScreenPoints.h"

namespace hopper {
namespace {

// A person's pause before acting on what comes up, in frames.
constexpr int kLook = 30;

}  // namespace

void Pilot::Tap(eng::Vector2 at) {
  eng::Input::PointerDown(at);
  pointer_ = at;
  tapUpPending_ = true;
}

void Pilot::Step() {
  if (tapUpPending_) {
    eng::Input::PointerUp(pointer_);
    tapUpPending_ = false;
    return;
  }
  ++framesHere_;
  if (PlayAd()) return;
  eng::Vector2 p;
  if (eng::GameObject* alert = content::ShownAlert()) {
    if (framesHere_ > kLook && content::ButtonCentre(alert, content::kAlertPositiveButton, p)) Tap(p);
    return;
  }
  GameScript* scene = GameScript::scr;
  if (!scene) return;
  if (scene_.get() != scene) {
    scene_ = scene;
    framesHere_ = 0;
    continues_ = 0;
  }
  if (SA::IsGame()) return PlayRun();
  for (eng::GameObject* panel : {scene->currentVersion.winPanel, scene->currentVersion.losePanel})
    if (panel && panel->activeInHierarchy()) return PlayPanel(panel);
  if (!Values::levelCompleted.has_value() && framesHere_ > kLook && content::FreeScreenPoint(p)) {
    Tap(p);
    framesHere_ = 0;
  }
}

bool Pilot::PlayAd() {
  const eng::AdMediation::OnScreen ad = eng::AdMediation::onScreen();
  if (!ad.fullscreen) return false;
  // A rewarded video plays to its end, for the continue; any other ad goes as soon as it may.
  const bool waits = ad.kind == eng::AdKind::Rewarded && ad.elapsed < ad.length;
  if (ad.closeShown && !waits) Tap(ad.closeButton.center());
  return true;
}

void Pilot::PlayRun() {
  const HopperRun* run = HopperRun::scr;
  float gap = 0.0f, height = 0.0f;
  if (!run || !run->NextCrate(gap, height)) return;
  // A new crate in sight: a novice may let this one come.
  if (gap > lastGap_ + 1.0f) missing_ = novice_ && std::uniform_int_distribution<int>(0, 3)(dice_) == 0;
  lastGap_ = gap;
  // Up off the ground just as the crate is a fifth of a second away.
  const float takeOff = run->plan.speed * 0.2f;
  eng::Vector2 p;
  if (!missing_ && run->grounded() && gap > 0.0f && gap <= takeOff && content::FreeScreenPoint(p)) Tap(p);
}

void Pilot::PlayPanel(eng::GameObject* panel) {
  // A panel that has just come up is read before a button is pressed.
  if (panel_.get() != panel) {
    panel_ = panel;
    framesHere_ = 0;
  }
  if (framesHere_ < kLook) return;
  eng::Vector2 p;
  const bool lost = panel == scene_->currentVersion.losePanel;
  const char* name = !lost ? kNextButton : continues_ == 0 ? kContinueButton : kRetryButton;
  if (content::ButtonCentre(panel, name, p)) {
    Tap(p);
    panel_ = nullptr;
    if (name == kContinueButton) ++continues_;
  }
}

}  // namespace hopper
