// Styles a UI text in the design: the design font, upper case, and the drop shadow if wanted.
#pragma once

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"

namespace eng {
class Text;
}

class TextScript : public eng::Behaviour {
 public:
  UIShadow textShadow = UIShadow::ShadowEnabled;
  eng::Text* text = nullptr;

  void Start() override;

  // Upper case for the letters of plain ASCII; everything else is left as written.
  static std::string Upper(std::string s);
};
