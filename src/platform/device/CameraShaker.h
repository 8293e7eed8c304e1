// Camera shake: one-shot shakes that fade in and out, added as a small offset of position
// and rotation on top of wherever the game put the camera this frame. Shakes are smooth
// noise, not random jitter, so a strong shake rattles and a gentle one sways.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace eng {

class CameraShaker : public Behaviour {
 public:
  // How far a shake of magnitude 1 moves the camera on each local axis, in units, and
  // turns it about each axis, in degrees.
  Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
  Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};
  bool useUnscaledTime = false;

  // The shaker of the running world: the one enabled last, or null.
  static CameraShaker* Instance();

  // Starts a shake: magnitude scales the influences, roughness is how fast it rattles
  // (about that many swings a second), and it fades in over fadeIn and straight out again
  // over fadeOut seconds. Several shakes add up.
  void ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
  int activeShakes() const { return int(shakes_.size()); }

  // The offset applied this frame, in local position and local Euler degrees.
  Vector3 positionOffset() const { return appliedPosition_; }
  Vector3 rotationOffset() const { return appliedRotation_; }

  // Runs after every LateUpdate (the shake system calls it).
  void Apply(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Shake {
    float magnitude, roughness, fadeIn, fadeOut;
    float fade = 0.0f;  // 0..1: the share of the magnitude felt now
    bool fadingIn = true;
    float tick = 0.0f;  // position along the noise
    float seed = 0.0f;
  };

  void Restore();

  std::vector<Shake> shakes_;
  std::uint32_t started_ = 0;
  bool applied_ = false;
  Vector3 basePosition_, appliedPosition_, appliedRotation_, writtenPosition_;
  Quaternion baseRotation_, writtenRotation_;
};

// Applies every shaker after all LateUpdates, before any rendering system draws.
class CameraShakeSystem : public System {
 public:
  void Render() override;
  int renderOrder() const override { return -1000; }
  void Add(CameraShaker* s) { shakers_.push_back(s); }
  void Remove(CameraShaker* s);
  CameraShaker* last() const { return shakers_.empty() ? nullptr : shakers_.back(); }

 private:
  std::vector<CameraShaker*> shakers_;
};

}  // namespace eng
