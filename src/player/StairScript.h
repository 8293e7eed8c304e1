// One step of the stair pool: placed under the figure while it builds, dropped when the
// staircase is released, then shrunk away and put back in the pool.
#pragma once

#include "level/KeptPieces.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {
class Rigidbody;
}
class AnimationBounce;

class StairScript : public eng::Behaviour, public KeptPieces::Piece {
 public:
  eng::Rigidbody* rb = nullptr;
  // The step is falling (and, 1.5 s after it began, shrinking).
  bool fall = false;

  // Drops the step now. The delay each step of a staircase is handed is kept for a staggered
  // release; the steps of a released staircase all start to fall at once.
  void Fall(float fallAfterTime);

  // Back at rest for its next use from the pool: no pending shrink, no gravity, no motion
  // left over from its last fall, and its full size.
  void Reuse();
  // As Reuse, and its pop stopped at full size: the step waits in the pool for the next scene.
  void Rest() override;

  void Awake() override;
  void LateUpdate() override;

 private:
  void FallDown();
  void Disable();

  AnimationBounce* bounce_ = nullptr;
  eng::Vector3 restScale_ = eng::Vector3::one();
  bool dropped_ = false;  // has fallen since it was last placed
};
