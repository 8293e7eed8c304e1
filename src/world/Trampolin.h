// A trampoline: one of its two models, and its surface texture scrolling.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace eng {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace eng

class Trampolin : public eng::Behaviour {
 public:
  eng::MeshRenderer* mrUp = nullptr;  // the bouncing surface
  eng::Vector2 v2Up;
  eng::Animator* anim = nullptr;      // with the trigger "bounce"
  eng::GameObject* trampolin = nullptr;
  eng::GameObject* jumpo = nullptr;

  void Start() override;
  void Update() override;
};
