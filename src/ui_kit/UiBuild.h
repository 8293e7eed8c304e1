// Small builders for the game scene's interface: rectangles, images, labels in the design
// font, styled buttons bound to what they do, and canvases with their roles. Positions and
// sizes are canvas units of the 720 x 1280 reference canvas, from the parent's centre.
#pragma once

#include <functional>
#include <string>

#include "flow/UIEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class ButtonScript;
class ButtonClick;

namespace content {

eng::Color Hsv(float h, float s, float v, float a = 1.0f);

eng::GameObject* UiObject(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size);
// An object that fills its parent.
eng::GameObject* UiFill(const std::string& name, eng::Transform* parent);
// The layout's column: the full height of its parent, the reference width (720) wide, in the
// middle. On a screen wider than the layout, what is anchored to the column's edges stays
// with the rest instead of going to the screen's edges.
eng::Transform* UiColumn(eng::Transform* parent);

// A plain image; decoration does not catch the pointer unless asked.
eng::Image* UiImage(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                    eng::Color color, float radius, bool catchesPointer = false);

// A bar image whose corners follow the design's shape for its height (BarDesign).
eng::Image* UiBar(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size, eng::Color color);

// A bar that fills from the left: a track with an empty fill inset by inset units, both with
// the design's corners (UiBar).
// Returns the fill, whose fill amount is the bar's length.
eng::Image* UiFillBar(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                      eng::Color track, eng::Color fill, float inset);

// A label styled by the design (font, upper case, no shadow unless asked).
eng::Text* UiLabel(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                   const std::string& text, float fontSize, eng::Color color, bool shadow = false);

// The game's title (GameTitleText) as written, in the face of font, with a soft drop below.
eng::Text* UiTitle(eng::Transform* parent, eng::Vector2 position, float fontSize, UIFont font, eng::Color color, eng::Color shadow);
// A thin edge all round a graphic (four copies in color, width units out), for text that
// must read over any ground: white over pale sand as over deep sky.
void UiOutline(eng::GameObject* go, eng::Color color, float width);
// The version line (VersionsText), small, 60 units above the bottom of parent.
eng::Text* UiVersion(eng::Transform* parent, eng::Color color);

// An icon of the edition's set (IconScript), size x size, in color.
eng::Image* UiIcon(eng::Transform* parent, eng::Vector2 position, float size, UIIcon icon, eng::Color color);

struct ButtonLook {
  UIButtonSize size = UIButtonSize::Medium;
  UIColors color = UIColors::blue;
  float height = 130.0f;  // of the plate; the back and face follow it
  float fontSize = 54.0f;
  bool transparent = false;
  // An icon on a plate left of the caption (or alone, on the sizes without one).
  bool iconOn = false;
  UIIcon icon = UIIcon::Ad;
  bool iconBack = true;
  UIVFX vfx = UIVFX::none;
};

// The same look with an icon, on its plate or bare.
ButtonLook WithIcon(ButtonLook look, UIIcon icon, bool plate = true);
ButtonLook WithVfx(ButtonLook look, UIVFX vfx);

// A styled button (plate, back, face with its gloss or glow, icon, caption) whose click runs
// onClick.
ButtonScript* UiButton(const std::string& name, eng::Transform* parent, eng::Vector2 position, const std::string& caption,
                       const ButtonLook& look, std::function<void()> onClick);

// A screen-space canvas scaled to the reference layout, with its role for the phase flow.
eng::GameObject* UiCanvas(const std::string& name, CanvasType role, int sortingOrder);

// A full-screen image that takes every tap, so nothing behind it starts a run.
eng::Image* UiTapGuard(eng::Transform* parent, eng::Color color);

}  // namespace content
