// The game camera's presets: where it sits behind the runner and how it tilts. The runner's
// camera step moves it every frame; this only picks and scales the preset.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

class CameraScript : public eng::Behaviour {
 public:
  struct CameraSettings {
    // Local position under the object the path follower moves; y is added to the figure's
    // height.
    eng::Vector3 v3Pos;
    // Local rotation, Euler angles in degrees.
    eng::Vector3 v3Rot;
  };

  static inline CameraScript* scr = nullptr;

  std::vector<CameraSettings> cameraSettings;

  // The preset Settings::cameraIndex names; null when the list has no such entry.
  CameraSettings* Selected();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
