// A styled button: plate, back layer and face sized, coloured and rounded from its size class,
// colour name and the design, with an upper-case caption.
//
// The button object's child 0 is its scaling part; the layer images sit under it. ButtonScript
// styles its Button when it is created; code that changes a field calls Init again.
#pragma once

#include <string>
#include <vector>

#include "flow/UIEnums.h"
#include "platform/core/Behaviour.h"
#include "ui_kit/DataBlock.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

class ButtonScript;

struct Button {
  ButtonScript* buttonScript = nullptr;
  eng::Transform* buttonTransform = nullptr;
  eng::Transform* scalingTransform = nullptr;
  UIButtonSize uiButtonSize = UIButtonSize::Medium;
  UIColors uiColor = UIColors::blue;
  bool iconOn = false;
  bool transparentButton = false;
  bool iconBack = true;
  std::string text;
  std::vector<eng::GameObject*> background;
  std::vector<eng::GameObject*> back;
  std::vector<eng::GameObject*> front;
  std::vector<eng::GameObject*> icon;
  eng::Text* buttonText = nullptr;
  DataBlock d;

  void Init();
  void Init(ButtonScript* owner);
  // Shows text as the caption (as given, not upper-cased) and lays out its box.
  void SetText(const std::string& caption);
  void SetCorners(const DataBlock& radii);

  // The layer widths, icon position and gloss travel of a size class (d.a .. d.e).
  static DataBlock SizeFor(UIButtonSize size, float sideScaling, UIColorDesign colorDesign);

 private:
  void SetColors();
  void SetIcon();
  void AdjustText();
  void SetSize();
  void SetDesign();
  void SetScaling();
};

class ButtonScript : public eng::Behaviour {
 public:
  Button button;

  void Awake() override;
};
