// The UI design resources: the six-colour set of a colour name in the current design edition,
// the corner radii of buttons, the design font, the edition's icons and the text drop shadow.
//
// One Resources sits in each scene that shows styled UI and registers itself; the colour
// tables, the transparent colour and the shadow need no instance.
#pragma once

#include <array>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Sprite.h"
#include "ui_kit/DataBlock.h"

namespace eng {
class GameObject;
}

class Resources : public eng::Behaviour {
 public:
  // The layers of a colour set, by index.
  enum ColorIndex { background = 0, back = 1, front = 2, icon = 3, gloss = 4, glow = 5 };
  using ColorSet = std::array<eng::Color, 6>;

  static inline Resources* scr = nullptr;
  // Refilled by every GetColors call; callers copy what they need before the next one.
  static inline ColorSet colors{};

  // One picture per icon; an edition's set.
  struct Icons {
    eng::SpritePtr ad, shop, lock, settings, haptic, sound, back, restart, alert, x;
  };

  // The UI fonts by UIFont value: Heavitas, Valken, Tommy, Titan, Sans.
  std::array<eng::FontPtr, 5> fonts;
  // The icon sets, filled by the scene that places this component; zephra draws quillet's.
  Icons vandor, maro, quillet;

  // The colour set of a colour name in Config::DesignSettings::version, with the outline of
  // Config::DesignSettings::uiOutline in entry 0.
  static const ColorSet& GetColors(UIColors color);
  DataBlock GetShape(UIType uiType) const;
  static DataBlock GetShapeForButton();
  // The design font, or null without a registered Resources.
  static eng::FontPtr GetFont();
  // Gives obj a new drop shadow of the design (disabling any earlier one); it is on only when
  // texts may have shadows and uiShadow asks for one.
  static void SetShadow(eng::GameObject* obj, UIShadow uiShadow);
  static eng::Color GetTransparentImageColor();
  // The icon's picture in the current edition's set; a value outside UIIcon gives the ad icon.
  eng::SpritePtr GetIcon(UIIcon uiIcon) const;

  void Init();
  void Awake() override;
  void OnDestroy() override;

  // The font of every UIFont value, from the faces this machine has.
  static eng::FontPtr FontFor(UIFont font);
};
