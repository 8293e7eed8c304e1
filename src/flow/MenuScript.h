// The menu screen's edition switch: the design edition's menu shows, the other three hide.
#pragma once

#include <functional>

#include "flow/UIEnums.h"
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
  // Builds an edition's menu the first time it is shown; may be empty.
  std::function<eng::GameObject*(Version)> build;

  void OnEnable() override;
};
