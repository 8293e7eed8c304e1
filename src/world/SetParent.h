// Moves its object under another before the first frame, keeping its place in the world.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class SetParent : public eng::Behaviour {
 public:
  eng::Transform* parent = nullptr;

  void Start() override { transform()->SetParent(parent, true); }
};
