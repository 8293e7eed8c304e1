// Gives a canvas its role in the game scene and scales it to the screen: the 720 x 1280
// layout matched to the width on phones, to the height on wider screens. A window turned or
// resized while the canvas is up is matched again at once, as if the game had started so.
#pragma once

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"

class CanvasSetup : public eng::Behaviour {
 public:
  CanvasType canvasType = CanvasType::None;

  void OnEnable() override;
  void Update() override;

  // 0 (match the width) for a camera aspect, width over height, of 9:16 or narrower, cut to
  // one decimal downwards; 1 (match the height) above that.
  static float MatchFor(float aspect);

 private:
  void Match();
  float matchedAspect_ = 0.0f;  // the camera's shape the scaler was last matched to
};
