// The camera's depth texture request.
#include "flow/FixDepthForAndroid.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

// Our renderer always has its depth buffer and draws no depth texture (see
// Camera::depthTextureMode), so on it the request changes nothing on screen.
void FixDepthForAndroid::Awake() {
  if (auto* camera = gameObject()->GetComponent<eng::Camera>()) camera->depthTextureMode |= eng::DepthTextureDepth;
}
