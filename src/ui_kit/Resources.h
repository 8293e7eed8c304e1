// The UI design resources: the six-colour set of a colour name in the current design edition,
// the corner radii of buttons, the design font and the text drop shadow.
//
// One Resources sits in each scene that shows styled UI and registers itself; the colour
// tables, the transparent colour and the shadow need no instance.
#pragma once

#include <array>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Font.h"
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

  // The UI fonts by UIFont value: Heavitas, Valken, Tommy, Titan, Sans.
  std::array<eng::FontPtr, 5> fonts;

  // The colour set of a colour name in Config::DesignSettings::version, with the outline of
  // Config::DesignSettings::uiOutline in entry 0. Entries a table leaves open keep what the
  // previous call put there.
  static const ColorSet& GetColors(UIColors color);
  DataBlock GetShape(UIType uiType) const;
  static DataBlock GetShapeForButton();
  // The design font, or null without a registered Resources.
  static eng::FontPtr GetFont();
  // Gives obj a new drop shadow of the design (disabling any earlier one); it is on only when
  // texts may have shadows and uiShadow asks for one.
  static void SetShadow(eng::GameObject* obj, UIShadow uiShadow);
  static eng::Color GetTransparentImageColor();

  void Init();
  void Awake() override;
  void OnDestroy() override;

  // The font of every UIFont value, from the faces this machine has.
  static eng::FontPtr FontFor(UIFont font);
};
