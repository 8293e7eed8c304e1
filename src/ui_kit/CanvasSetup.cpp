// Canvas scaling by the main camera's shape.
#include "ui_kit/CanvasSetup.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

// Fits a canvas to the main camera whenever it is enabled. The aspect is cut to tenths first, so
// 9:16 (0.5625) counts as 0.5 and matches the width, while 3:4 (0.75) counts as 0.7 and matches
// the height.
float CanvasSetup::MatchFor(float aspect) { return std::floor(aspect * 10.0f) / 10.0f <= 0.5f ? 0.0f : 1.0f; }

void CanvasSetup::OnEnable() {
  eng::Camera* main = eng::Camera::main();
  if (auto* canvas = gameObject()->GetComponent<eng::Canvas>()) canvas->worldCamera = main;
  auto* scaler = gameObject()->GetComponent<eng::CanvasScaler>();
  if (!scaler) return;
  scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = eng::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->referenceResolution = {720, 1280};
  Match();
}

// Before anything of the frame reads the canvas's size: a phone turned on its side matches
// the height from its first frame in landscape, not from the next time the canvas is shown.
void CanvasSetup::Update() {
  const eng::Camera* main = eng::Camera::main();
  if (main && main->aspect() != matchedAspect_) Match();
}

void CanvasSetup::Match() {
  eng::Camera* main = eng::Camera::main();
  auto* scaler = gameObject()->GetComponent<eng::CanvasScaler>();
  if (!main || !scaler) return;
  matchedAspect_ = main->aspect();
  scaler->matchWidthOrHeight = MatchFor(matchedAspect_);
}
