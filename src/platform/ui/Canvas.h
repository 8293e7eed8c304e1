// The root of a UI tree: everything under it is drawn in screen space, after the 3D scene
// (overlay) or through a camera at a distance (camera mode: 3D objects nearer than that
// distance draw over it, which is how a sky backdrop sits behind the world).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/ui/Rect.h"

namespace eng {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera of the camera mode; without one the canvas draws as an overlay.
  Camera* worldCamera = nullptr;
  // Distance from the camera in the camera mode. Kept short by default so the world
  // never covers the UI; a backdrop sets a far one.
  float planeDistance = 1.0f;
  // Higher orders draw later, on top.
  int sortingOrder = 0;
  // Canvas units per screen pixel, inverted: 2 means one canvas unit is two pixels. A
  // CanvasScaler on the same object sets it.
  float scaleFactor = 1.0f;
  // The canvas stands above Screen::bottomInset (a banner) rather than under it. Backdrops
  // and what draws the inset itself cover the whole screen.
  bool keepsClearOfInsets = true;

  // The part of the screen the canvas covers, in pixels from the bottom left.
  Rect screenArea() const;
  // Canvas units to screen pixels: the canvas's centre sits at its area's centre.
  Matrix4x4 canvasToScreen() const;

  // The size of the canvas in canvas units: the screen divided by the scale factor.
  Vector2 size() const;
  // The scale factor in effect now (the scaler's, if there is one).
  float effectiveScaleFactor() const;
  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
