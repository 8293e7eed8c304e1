// Finds the game scene's canvases by their role once, when it is created, so the phase flow
// can switch them without knowing where they are.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class CanvasChecker : public eng::Behaviour {
 public:
  static inline CanvasChecker* scr = nullptr;

  eng::GameObject* menu = nullptr;
  eng::GameObject* settings = nullptr;
  eng::GameObject* game = nullptr;
  eng::GameObject* level = nullptr;
  eng::GameObject* coins = nullptr;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Visit(eng::Transform& t);
};
