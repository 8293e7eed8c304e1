// The menu screen's edition switch: the design edition's menu shows, the other three hide.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
}

class MenuScript : public eng::Behaviour {
 public:
  eng::GameObject* quillet = nullptr;
  eng::GameObject* maro = nullptr;
  eng::GameObject* vandor = nullptr;
  eng::GameObject* zephra = nullptr;

  void OnEnable() override;
};
