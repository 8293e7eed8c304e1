// A perspective camera on a GameObject. It looks along its object's forward axis; its
// aspect follows the screen unless set.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// What a camera asks the renderer to keep of its view besides the picture, as bit flags.
enum DepthTextureMode : std::uint32_t { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2 };

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Cameras draw in increasing depth.
  float depth = 0.0f;
  // Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  // Entry n above 0: objects on layer n farther than that (their nearest point) are not
  // drawn, e.g. scenery past the end of the fog, where it would only be fog colour.
  float layerCullDistances[32] = {};
  // DepthTextureMode flags. This renderer draws no depth texture, whatever is asked: none of
  // its shaders reads the scene's depth (particles are flat, not soft), and its depth buffer
  // is always made. The request is kept, and read by nothing, so a scene reads the same here
  // as on a renderer that has one.
  std::uint32_t depthTextureMode = DepthTextureNone;

  // The camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }

  // World to the camera's own space (left-handed, looking along +z).
  Matrix4x4 worldToCameraMatrix() const;
  // What the GPU gets: world to clip space in OpenGL's conventions.
  Matrix4x4 viewProjectionMatrixGL() const;

  // Screen points are pixels from the bottom left; z is the distance along the view.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspect_ = 0.0f;
};

}  // namespace eng
