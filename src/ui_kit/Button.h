// A styled button: plate, back layer and face sized, coloured and rounded from its size class,
// colour name and the design, with an upper-case caption, an icon and a gloss or glow effect.
//
// The button object's child 0 is its scaling part; the layer images sit under it. ButtonScript
// styles its Button when it is created; code that changes a field calls Init again.
#pragma once

#include <string>
#include <vector>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "ui_kit/DataBlock.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

class ButtonScript;
class IconScript;
class vfxGloss;
class vfxGlow;

struct Button {
  ButtonScript* buttonScript = nullptr;
  eng::Transform* buttonTransform = nullptr;
  eng::Transform* scalingTransform = nullptr;
  UIButtonSize uiButtonSize = UIButtonSize::Medium;
  UIColors uiColor = UIColors::blue;
  UIVFX uiVFX = UIVFX::none;
  bool iconOn = false;
  UIIcon uiIcon = UIIcon::Ad;
  bool transparentButton = false;
  bool iconBack = true;
  std::string text;
  // The layers and their parts are held weakly: one destroyed while the button lives reads
  // null and is skipped.
  using Layer = std::vector<eng::Ref<eng::GameObject>>;
  Layer background;
  Layer back;
  Layer front;
  Layer icon;
  // The icon images, each with an IconScript.
  Layer icons;
  eng::Ref<eng::Text> buttonText;
  std::vector<eng::Ref<::vfxGloss>> vfxGloss;
  std::vector<eng::Ref<::vfxGlow>> vfxGlow;
  DataBlock d;

  void Init();
  void Init(ButtonScript* owner);
  // Shows text as the caption (as given, not upper-cased) and lays out its box.
  void SetText(const std::string& caption);
  void SetCorners(const DataBlock& radii);
  // Shows the children of the scaling part marked for the design's colour layout, hides the
  // ones marked for another; unmarked children are left alone.
  void SetButtonDesign();

  // The layer widths, icon position and gloss travel of a size class (d.a .. d.e).
  static DataBlock SizeFor(UIButtonSize size, float sideScaling, UIColorDesign colorDesign);

 private:
  void SetColors();
  void SetIcon();
  void AdjustText();
  void SetSize();
  // Switches both effects off, then (if on) the one uiVFX names.
  void SetVFX(bool on);
  void GlossStep(bool activate);
  void GlowStep(bool activate);
  void SetDesign();
  void SetScaling();
};

class ButtonScript : public eng::Behaviour {
 public:
  Button button;

  void Awake() override;
};
