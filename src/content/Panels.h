// The edition-made screens of the game scene: for each design edition its menu, its in-game
// object, its win and lose panels and its settings screen, with their buttons bound to the
// phase flow. All four editions are built; the phase flow shows the chosen one.
#pragma once

#include "ui_kit/EditionLooks.h"
#include "flow/SettingsScript.h"
#include "flow/UIEnums.h"
#include "platform/math/Vector.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng
class GameScript;
class StaticObjects;

namespace content {

// The win panel's three figures: the gems of the run, the block's multiplier, the gems won.
struct WinTexts {
  eng::Text* collectedCoinsText = nullptr;
  eng::Text* multiplicatorText = nullptr;
  eng::Text* sumText = nullptr;
};

// Built inactive, under the game canvas.
eng::GameObject* BuildWinPanel(eng::Transform* parent, Version edition, WinTexts& texts);
eng::GameObject* BuildLosePanel(eng::Transform* parent, Version edition);
// Built active; the settings script shows one edition's.
SettingsScript::Version BuildSettingsScreen(eng::Transform* parent, Version edition, SettingsScript* settings);
// The start hint and the settings button.
eng::GameObject* BuildMenu(eng::Transform* parent, Version edition);

// The names of the end panels' buttons, which the autopilot looks for.
inline constexpr const char* kContinueButton = "Continue";
inline constexpr const char* kRetryButton = "Retry";
inline constexpr const char* kReviveButton = "Revive";
inline constexpr const char* kNoThanksButton = "NoThanks";

}  // namespace content
