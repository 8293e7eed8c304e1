// The interface builders.
#include "ui_kit/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/ShapeField.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/ButtonEffects.h"
#include "ui_kit/CanvasSetup.h"
#include "ui_kit/LevelText.h"
#include "ui_kit/Resources.h"
#include "ui_kit/TitleTexts.h"
#include "ui_kit/TextScript.h"

namespace content {

using eng::GameObject;

eng::Color Hsv(float h, float s, float v, float a) { return eng::Color::FromHSVDegrees(h, s, v).WithAlpha(a); }

GameObject* UiObject(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->sizeDelta = size;
  go->transform().SetLocalPosition({position.x, position.y, 0});
  return go;
}

GameObject* UiFill(const std::string& name, eng::Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<eng::RectTransform>()->Stretch();
  return go;
}

eng::Transform* UiColumn(eng::Transform* parent) {
  GameObject* go = UiObject("Column", parent, {0, 0}, {720, 0});
  go->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 1});
  return &go->transform();
}

eng::Image* UiImage(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                    eng::Color color, float radius, bool catchesPointer) {
  auto* img = UiObject(name, parent, position, size)->AddComponent<eng::Image>();
  img->color = color;
  img->SetCornerRadius(radius);
  img->raycastTarget = catchesPointer;
  return img;
}

eng::Image* UiBar(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size, eng::Color color) {
  eng::Image* img = UiImage(name, parent, position, size, color, 0);
  img->gameObject()->AddComponent<eng::RoundedCorners>();
  img->gameObject()->AddComponent<BarDesign>();
  return img;
}

eng::Image* UiFillBar(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                      eng::Color track, eng::Color fill, float inset) {
  GameObject* bar = UiObject(name, parent, position, size);
  UiBar("Track", &bar->transform(), {0, 0}, size, track);
  eng::Image* img = UiBar("Fill", &bar->transform(), {0, 0}, {size.x - 2 * inset, size.y - 2 * inset}, fill);
  img->type = eng::Image::Type::Filled;
  img->fillMethod = eng::Image::FillMethod::Horizontal;
  img->fillOrigin = 0;
  img->fillAmount = 0.0f;
  return img;
}

eng::Text* UiLabel(const std::string& name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size,
                   const std::string& text, float fontSize, eng::Color color, bool shadow) {
  GameObject* go = UiObject(name, parent, position, size);
  auto* t = go->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
  t->raycastTarget = false;
  go->AddComponent<TextScript>()->textShadow = shadow ? UIShadow::ShadowEnabled : UIShadow::None;
  return t;
}

eng::Text* UiTitle(eng::Transform* parent, eng::Vector2 position, float fontSize, UIFont font, eng::Color color, eng::Color shadow) {
  // Not through TextScript: the title is shown as written, not upper-cased.
  GameObject* go = UiObject("GameTitle", parent, position, {660, fontSize * 1.15f});
  auto* t = go->AddComponent<eng::Text>();
  t->font = Resources::FontFor(font);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
  t->raycastTarget = false;
  auto* drop = go->AddComponent<eng::Shadow>();
  drop->effectColor = shadow;
  drop->effectDistance = {0, -fontSize * 0.06f};
  go->AddComponent<GameTitleText>();
  return t;
}

void UiOutline(GameObject* go, eng::Color color, float width) {
  for (eng::Vector2 d : {eng::Vector2{width, 0}, eng::Vector2{-width, 0}, eng::Vector2{0, width}, eng::Vector2{0, -width}}) {
    auto* edge = go->AddComponent<eng::Shadow>();
    edge->effectColor = color;
    edge->effectDistance = d;
  }
}

eng::Text* UiVersion(eng::Transform* parent, eng::Color color) {
  GameObject* foot = UiObject("Foot", parent, {0, 0}, {720, 0});
  foot->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
  eng::Text* t = UiLabel("Version", &foot->transform(), {0, 60}, {400, 40}, "", 28, color, true);
  t->gameObject()->AddComponent<VersionsText>();
  return t;
}

eng::Image* UiIcon(eng::Transform* parent, eng::Vector2 position, float size, UIIcon icon, eng::Color color) {
  eng::Image* picture = UiImage("Icon", parent, position, {size, size}, color, 0);
  picture->gameObject()->AddComponent<IconScript>()->uiIcon = icon;
  return picture;
}

ButtonLook WithIcon(ButtonLook look, UIIcon icon, bool plate) {
  look.iconOn = true;
  look.icon = icon;
  look.iconBack = plate;
  return look;
}

ButtonLook WithVfx(ButtonLook look, UIVFX vfx) {
  look.vfx = vfx;
  return look;
}

namespace {

// The shine of the gloss sweep: a broad and a thin slanted band.
const eng::SpritePtr& GlossSprite() {
  static const eng::SpritePtr sprite = eng::ShapeField{}
                                           .Box({-8, 0}, {13, 80}, 0, -20)
                                           .Box({22, 0}, {4, 80}, 0, -20)
                                           .Bake(64, 3.0f);
  return sprite;
}

// The face's effect, as a child of the face so it is drawn inside its rounded shape. Only the
// effect the button asks for is built: the glow's image would cover the face otherwise.
void AddEffect(Button& b, UIVFX vfx, eng::Transform* face, float h) {
  if (vfx == UIVFX::gloss) {
    GameObject* gloss = UiObject("Gloss", face, {0, 0}, {h * 0.7f, h});
    auto* shine = gloss->AddComponent<eng::Image>();
    shine->sprite = GlossSprite();
    shine->color = eng::Color::white().WithAlpha(0.45f);
    shine->clipToParent = true;
    shine->raycastTarget = false;
    b.vfxGloss = {gloss->AddComponent<vfxGloss>()};
  } else if (vfx == UIVFX::glow) {
    GameObject* glow = UiFill("Glow", face);
    auto* light = glow->AddComponent<eng::Image>();
    light->clipToParent = true;
    light->raycastTarget = false;
    b.vfxGlow = {glow->AddComponent<vfxGlow>()};
  }
}

// The icon on its plate; the plate moves to the icon's place, the picture with it.
void AddIcon(Button& b, eng::Transform* scaling, float h, UIIcon which, bool alone) {
  // Beside a caption the icon keeps to its plate; alone it fills most of the face.
  const float side = h * (alone ? 0.8f : 0.6f);
  auto* plate = UiImage("IconPlate", scaling, {0, 0.04f * h}, {side, side}, eng::Color::white(), 0, false);
  eng::Image* picture = UiIcon(plate->transform(), {0, 0}, side * 0.82f, which, eng::Color::white());
  b.icon = {plate->gameObject()};
  b.icons = {picture->gameObject()};
}

}  // namespace

ButtonScript* UiButton(const std::string& name, eng::Transform* parent, eng::Vector2 position, const std::string& caption,
                       const ButtonLook& look, std::function<void()> onClick) {
  const DataBlock widths = Button::SizeFor(look.size, 0.0f, UIColorDesign::mono);
  const float h = look.height;
  GameObject* root = UiObject(name, parent, position, {widths.a, h});
  eng::Transform* scaling = &UiFill("Scaling", &root->transform())->transform();

  // The plate is the outline; the back shows below the face as a darker lip.
  auto* plate = UiImage("Background", scaling, {0, 0}, {widths.a, h}, eng::Color::white(), 0, true);
  auto* back = UiImage("Back", scaling, {0, -0.045f * h}, {widths.b, h * 0.82f}, eng::Color::white(), 0, true);
  auto* face = UiImage("Front", scaling, {0, 0.04f * h}, {widths.c, h * 0.74f}, eng::Color::white(), 0, true);
  auto* script = root->AddComponent<ButtonScript>();
  Button& b = script->button;
  AddEffect(b, look.vfx, face->transform(), h * 0.74f);
  const bool captionless = look.size == UIButtonSize::Round || look.size == UIButtonSize::SmallIcon;
  if (look.iconOn) AddIcon(b, scaling, h, look.icon, captionless);
  eng::Text* text = UiLabel("Text", scaling, {0, 0.04f * h}, {widths.c - 30, h * 0.74f}, caption, look.fontSize, eng::Color::white());
  // A long caption, or one beside an icon, shrinks to its box rather than running out of it.
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = look.fontSize * 0.5f;
  text->resizeTextMaxSize = look.fontSize;

  b.uiButtonSize = look.size;
  b.uiColor = look.color;
  b.uiVFX = look.vfx;
  b.iconOn = look.iconOn;
  b.uiIcon = look.icon;
  b.iconBack = look.iconBack;
  b.transparentButton = look.transparent;
  b.text = caption;
  b.background = {plate->gameObject()};
  b.back = {back->gameObject()};
  b.front = {face->gameObject()};
  b.buttonText = text;

  auto* click = root->AddComponent<ButtonClick>();
  if (onClick) click->onClick.AddPersistentListener(std::move(onClick));
  return script;
}

GameObject* UiCanvas(const std::string& name, CanvasType role, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<eng::CanvasScaler>();
  go->AddComponent<eng::RectTransform>();
  go->AddComponent<CanvasSetup>()->canvasType = role;
  return go;
}

eng::Image* UiTapGuard(eng::Transform* parent, eng::Color color) {
  GameObject* go = UiFill("TapGuard", parent);
  auto* img = go->AddComponent<eng::Image>();
  img->color = color;
  img->raycastTarget = true;
  return img;
}

}  // namespace content
