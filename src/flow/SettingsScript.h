// The settings screen: the sound and haptic switches (green when on, red when off, their
// icon struck through when off, so the colour is not all that tells) and the privacy-policy
// button, in the design edition's own layout.
#pragma once

#include <functional>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"

namespace eng {
class GameObject;
}
class ButtonScript;

class SettingsScript : public eng::Behaviour {
 public:
  enum class Option { Sound = 0, Haptic = 1, PrivacyPolicy = 2 };

  // One edition's settings screen and its two switches.
  struct Version {
    eng::GameObject* settings = nullptr;
    ButtonScript* soundButton = nullptr;
    ButtonScript* hapticButton = nullptr;
    // The strokes across each switch's icon, shown while it is off; may be null.
    eng::GameObject* soundOff = nullptr;
    eng::GameObject* hapticOff = nullptr;
  };

  Version vandor, maro, quillet, zephra;
  // Builds an edition's screen the first time it is shown; may be empty.
  std::function<Version(::Version)> build;

  void OnEnable() override;
  // Bound to the option buttons, with the Option value as an int. An unknown value changes
  // nothing but still saves and redraws.
  void ChangeOption(int optionIndex);

 private:
  Version* Current();
  void Refresh();
};
