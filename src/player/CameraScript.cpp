// Picks the camera preset and lengthens its offset on screens taller than 9:16.
#include "player/CameraScript.h"

#include "flow/SA.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"

CameraScript::CameraSettings* CameraScript::Selected() {
  const int i = Settings::cameraIndex;
  if (i < 0 || i >= static_cast<int>(cameraSettings.size())) return nullptr;
  return &cameraSettings[static_cast<std::size_t>(i)];
}

void CameraScript::Awake() { scr = this; }

void CameraScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

// The scaled offset is stored back into the preset, so the runner's camera step (which reads
// the preset every frame) frames a tall screen the same way.
void CameraScript::Start() {
  CameraSettings* p = Selected();
  if (!p) {
    eng::Log::Error("CameraScript: no camera preset " + std::to_string(Settings::cameraIndex) + " (there are " +
                    std::to_string(cameraSettings.size()) + "); the camera stays where it is");
    return;
  }
  p->v3Pos *= SA::CameraScale();
  transform()->SetLocalPositionAndRotation(p->v3Pos, eng::Quaternion::Euler(p->v3Rot));
}
