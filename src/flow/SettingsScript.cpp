// The settings switches and what they change.
#include "flow/SettingsScript.h"

#include "flow/Config.h"
#include "flow/EditionSets.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "ui_kit/Button.h"

namespace {

void ShowState(ButtonScript* button, eng::GameObject* offMark, bool on) {
  if (offMark) offMark->SetActive(!on);
  if (!button) return;
  button->button.uiColor = on ? UIColors::green : UIColors::red;
  // The vandor switches say it in words; the other editions let the colour speak.
  if (Config::DesignSettings::version == Version::vandor) button->button.text = on ? "ON" : "OFF";
  button->button.Init();
}

}  // namespace

// The result points into this object, or is null for an edition that is not known; both callers
// test for that.
SettingsScript::Version* SettingsScript::Current() {
  if (!IsKnownEdition(Config::DesignSettings::version)) return nullptr;
  return &EditionSlot(Config::DesignSettings::version, vandor, quillet, maro, zephra);
}

void SettingsScript::OnEnable() {
  Version* set = Current();
  // The set is built only while it has no settings object, so enabling the screen again reuses it.
  // This must precede ActivateEdition, which is handed the settings members.
  if (set && !set->settings && build) *set = build(Config::DesignSettings::version);
  ActivateEdition(Config::DesignSettings::version, vandor.settings, quillet.settings, maro.settings, zephra.settings);
  Refresh();
}

void SettingsScript::Refresh() {
  Version* set = Current();
  if (!set) return;
  ShowState(set->soundButton, set->soundOff, Values::soundOn);
  ShowState(set->hapticButton, set->hapticOff, Values::hapticOn);
}

void SettingsScript::ChangeOption(int optionIndex) {
  switch (static_cast<Option>(optionIndex)) {
    case Option::PrivacyPolicy: SA::Hide::OpenPrivacyPolicy(); break;
    case Option::Haptic: Values::hapticOn = !Values::hapticOn; break;
    case Option::Sound:
      Values::soundOn = !Values::soundOn;
      // Save sets the same volume from the same flag before any of its early returns.
      eng::AudioListener::SetVolume(Values::soundOn ? 1.0f : 0.0f);
      break;
  }
  // Saving follows the switch so that the new value is what gets written. A failed save is only
  // logged, so Refresh still shows the value in memory.
  SA::Hide::Save();
  Refresh();
}
