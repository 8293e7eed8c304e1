// The camera's depth texture request.
#include "flow/FixDepthForAndroid.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

// Runs once on waking; an object without a camera is left as it is.
void FixDepthForAndroid::Awake() {
  if (auto* camera = gameObject()->GetComponent<eng::Camera>()) camera->depthTextureMode |= eng::DepthTextureDepth;
}
