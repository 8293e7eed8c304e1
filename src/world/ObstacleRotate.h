// A turning obstacle: so many degrees a second about its own x axis.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

class ObstacleRotate : public eng::Behaviour {
 public:
  float speed = 90.0f;

  void Update() override { transform()->Rotate(eng::Vector3{speed * eng::Time::deltaTime, 0, 0}); }
};
