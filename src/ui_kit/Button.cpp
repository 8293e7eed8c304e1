// Styling a button, step by step, from its record and the design settings.
#include "ui_kit/Button.h"

#include "flow/Config.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/ButtonEffects.h"
#include "ui_kit/Resources.h"
#include "ui_kit/TextScript.h"

namespace {

// Applies a button's record and the shared design settings to its layers of game objects: corners,
// colours, icon, caption, widths and effects. Init runs the steps in a fixed order, and they share
// the size block d, which SetSize fills and the gloss effect reads later. The layer helpers skip
// null objects and those without the needed component, so a button may lack some layers.
eng::Image* ImageOf(eng::GameObject* go) { return go ? go->GetComponent<eng::Image>() : nullptr; }
eng::RectTransform* RectOf(eng::GameObject* go) { return go ? go->GetComponent<eng::RectTransform>() : nullptr; }

void SetRadius(const Button::Layer& layer, float r) {
  for (eng::GameObject* go : layer)
    if (eng::Image* img = ImageOf(go)) img->SetCornerRadius(r);
}

void SetColor(const Button::Layer& layer, eng::Color c) {
  for (eng::GameObject* go : layer)
    if (eng::Image* img = ImageOf(go)) img->color = c;
}

void SetWidth(const Button::Layer& layer, float w) {
  for (eng::GameObject* go : layer)
    if (eng::RectTransform* rt = RectOf(go)) rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, w);
}

void SetActive(const Button::Layer& layer, bool on) {
  for (eng::GameObject* go : layer)
    if (go) go->SetActive(on);
}

}  // namespace

void ButtonScript::Awake() { button.Init(this); }

void Button::Init(ButtonScript* owner) {
  buttonScript = owner;
  Init();
}

void Button::Init() {
  // Without an owner there is no transform to work from, so Init() does nothing until
  // Init(ButtonScript*) has set one.
  if (!buttonScript) return;
  buttonTransform = buttonScript->transform();
  scalingTransform = buttonTransform->childCount() > 0 ? buttonTransform->GetChild(0) : nullptr;
  if (Resources::scr) SetCorners(Resources::scr->GetShape(UIType::Button));
  SetColors();
  SetIcon();
  AdjustText();
  // Must come before SetVFX, which places the gloss by d.e, and before SetText, which fits the
  // caption to the front layer's width.
  SetSize();
  SetVFX(true);
  SetDesign();
  SetButtonDesign();
  // AdjustText has already put text into upper case, so the stored caption is shown in that form.
  // A caption passed straight to SetText is shown as given.
  SetText(text);
  SetScaling();
}

void Button::SetCorners(const DataBlock& radii) {
  SetRadius(background, radii.a);
  SetRadius(back, radii.b);
  SetRadius(front, radii.c);
  SetRadius(icon, radii.d);
}

void Button::SetColors() {
  // Copied at once: the colour set is a shared buffer.
  const Resources::ColorSet set = Resources::GetColors(uiColor);
  SetColor(background, set[Resources::background]);
  SetColor(back, set[Resources::back]);
  SetColor(front, set[Resources::front]);
  SetColor(icon, set[Resources::icon]);
}

void Button::SetIcon() {
  SetActive(icon, iconOn);
  for (eng::GameObject* go : icons) {
    if (!go) continue;
    if (auto* picture = go->GetComponent<IconScript>()) {
      picture->uiShadow = UIShadow::None;
      picture->Init(uiIcon, false);
    }
  }
}

void Button::AdjustText() {
  text = TextScript::Upper(text);
  if (!buttonText) return;
  // Captions never carry the drop shadow.
  if (auto* style = buttonText->gameObject()->GetComponent<TextScript>()) style->textShadow = UIShadow::None;
}

DataBlock Button::SizeFor(UIButtonSize size, float s, UIColorDesign colorDesign) {
  DataBlock d;
  auto side = [&](float plate, float iconAt, float gloss) {
    // The side scaling s widens all the layers alike, while the icon moves left by half of it.
    // XSmall with s = 20 gives widths 240, 225 and 225, the icon at -75 and the gloss at 175.
    d = {s + plate, s + plate - 15, s + plate - 15, -0.5f * s + iconAt, s + gloss};
  };
  switch (size) {
    case UIButtonSize::XSmall: side(220, -65, 155); break;
    case UIButtonSize::Small: side(270, -90, 180); break;
    case UIButtonSize::Medium: side(320, -115, 205); break;
    case UIButtonSize::Large: side(370, -140, 230); break;
    // The round button keeps its widths whatever the side scaling; only the gloss position follows
    // s.
    case UIButtonSize::Round: d = {90, 75, 75, 0, s + 50}; break;
    case UIButtonSize::SmallIcon: d = {s + 220, s + 205, s + 205, 0, s + 155}; break;
  }
  // Makes the back layer as wide as the background: an XSmall back goes from s + 205 to s + 220,
  // and a round one from 75 to 90.
  if (colorDesign == UIColorDesign::outer) d.b += 15;
  return d;
}

void Button::SetSize() {
  d = SizeFor(uiButtonSize, Config::DesignSettings::sideScaling, Config::DesignSettings::uiColorDesign);
  SetWidth(background, d.a);
  SetWidth(back, d.b);
  SetWidth(front, d.c);
  for (eng::GameObject* go : icon) {
    if (!go) continue;
    eng::Vector3 p = go->transform().localPosition();
    go->transform().SetLocalPosition({d.d, p.y, 0});
  }
}

void Button::SetVFX(bool on) {
  // Both effects are switched off first, so changing uiVFX and calling this again does not leave
  // the earlier one running.
  GlossStep(false);
  GlowStep(false);
  if (!on) return;
  if (uiVFX == UIVFX::glow) GlowStep(true);
  else if (uiVFX == UIVFX::gloss) GlossStep(true);
}

void Button::GlossStep(bool activate) {
  for (::vfxGloss* g : vfxGloss) {
    if (!g) continue;
    g->gameObject()->SetActive(activate);
    const float y = g->transform()->localPosition().y;
    g->SetStart(d.e);
    g->transform()->SetLocalPosition({d.e, y, 0});
    g->startAnimate = activate;
  }
}

void Button::GlowStep(bool activate) {
  if (vfxGlow.empty()) return;
  const Resources::ColorSet& set = Resources::GetColors(uiColor);
  // Both colours are copied out before the loop, since set refers to the shared buffer.
  const eng::Color from = set[Resources::front], to = set[Resources::glow];
  for (::vfxGlow* g : vfxGlow) {
    if (!g) continue;
    g->SetEnabled(activate);
    g->startColor = from;
    g->endColor = to;
    g->startAnimate = activate;
  }
}

void Button::SetDesign() {
  const bool plate = Config::DesignSettings::buttonBackground && !transparentButton;
  SetActive(background, plate);
  SetActive(back, !transparentButton);
  // The other branch sets the colours again, so a button that was transparent before gets its
  // front colour back.
  if (transparentButton) SetColor(front, Resources::GetTransparentImageColor());
  else SetColors();
  // A transparent button has no effect.
  SetVFX(!transparentButton);
  // Only the Image component is switched, so the icon object and whatever it holds stay active.
  for (eng::GameObject* go : icon)
    if (eng::Image* img = ImageOf(go)) img->SetEnabled(iconBack);
}

void Button::SetButtonDesign() {
  if (!scalingTransform) return;
  // Children with a ButtonChild marker are shown only in the design they are marked for; those
  // without one are left as they are.
  for (eng::Transform* child : scalingTransform->children())
    if (auto* marker = child->gameObject()->GetComponent<ButtonChild>())
      child->gameObject()->SetActive(marker->uiColorDesign == Config::DesignSettings::uiColorDesign);
}

void Button::SetText(const std::string& caption) {
  if (!buttonText) return;
  eng::GameObject* go = buttonText->gameObject();
  // These two shapes have no room for a caption, so its object is hidden; the other sizes switch
  // it on again.
  if (uiButtonSize == UIButtonSize::Round || uiButtonSize == UIButtonSize::SmallIcon) {
    go->SetActive(false);
    return;
  }
  go->SetActive(true);
  buttonText->text = caption;
  eng::RectTransform* face = front.empty() ? nullptr : RectOf(front.front());
  eng::RectTransform* box = RectOf(go);
  if (!face || !box) return;
  // Read from the front layer as already sized. A width of 305 leaves a caption box of 210 with
  // the icon (65 + 30 taken off) and 275 without it.
  const eng::Vector2 size = face->size();
  // 32.5 is half of the 65 units the icon takes; 30 is the side margin.
  if (iconOn) {
    go->transform().SetLocalPosition({32.5f, 0, 0});
    box->SetSize({size.x - 95, size.y});
  } else {
    go->transform().SetLocalPosition({0, 0, 0});
    box->SetSize({size.x - 30, size.y});
  }
}

void Button::SetScaling() {
  if (!scalingTransform) return;
  // The scale goes on the button's first child, so the button's own transform keeps its scale.
  const float k = Config::DesignSettings::buttonScaling;
  scalingTransform->SetLocalScale({k, k, k});
}
