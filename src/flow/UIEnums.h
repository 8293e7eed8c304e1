// The template's shared design enumerations: what the settings and the UI kit choose between.
//
// They are plain 32-bit enumerations whose values are their position, so a value stored in a
// scene or sent to analytics keeps its meaning as long as members are only ever appended.
#pragma once

#include <cstdint>

enum class UIType : std::int32_t { Button, Panel };
enum class UIShapeDesign : std::int32_t { round, rounded, edge };
enum class UIColorDesign : std::int32_t { mono, inner, outer };
enum class UIColors : std::int32_t { blue, gold, green, red, purple, orange, pink, grey, dark };
enum class UIDesignOutline : std::int32_t { white, colored, black, green, red, blue, gold, custom, bluegrey };
enum class UIVFX : std::int32_t { none, gloss, glow };
enum class UIButtonSize : std::int32_t { XSmall, Small, Medium, Large, Round, SmallIcon };
enum class UIFont : std::int32_t { Heavitas, Valken, Tommy, Titan, Sans };
// The design edition: every edition-aware component keeps one prepared object set per member.
enum class Version : std::int32_t { vandor, quillet, maro, zephra };
enum class BackgroundColor : std::int32_t { linear, drittel };
enum class AnimationStyle : std::int32_t { Fade, Popup, PopupUpOnly };
enum class UIIcon : std::int32_t { Lock, Ad, Shop, Settings, Sound, Haptic, Back, Restart, Alert, x };
enum class UIEndPanelDesign : std::int32_t { round, bar, without };
enum class EndOutcome : std::int32_t { Win, Lose, Bonus };
enum class StagePointDesign : std::int32_t { round, diagonal };
enum class UIShadow : std::int32_t { ShadowEnabled, None };
enum class CanvasType : std::int32_t { None, Game, Menu, Settings, Level, Coins };
