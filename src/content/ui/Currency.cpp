// The gem and the coin marks.
#include "content/ui/Currency.h"

#include "ui_kit/UiBuild.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "world/GemScript.h"

namespace content {
namespace {

using eng::GameObject;

// A square turned on its corner with a lighter facet.
GameObject* Gem(eng::Transform* parent, float size, eng::Color color) {
  GameObject* gem = UiObject("Gem", parent, {0, 0}, {size * 0.72f, size * 0.72f});
  // The turned square reaches about 1.02 x size from corner to corner before rounding: 0.72 x
  // 1.414.
  gem->transform().SetLocalEulerAngles({0, 0, 45});
  auto* body = gem->AddComponent<eng::Image>();
  body->color = color;
  body->SetCornerRadius(size * 0.09f);
  // This image is added directly, not through UiImage, so pointer catching has to be switched off
  // here.
  body->raycastTarget = false;
  const eng::Color light = eng::Color::Lerp(color, eng::Color::white(), 0.55f);
  // The offset is in the turned square's own axes, so the facet moves towards a corner: at size
  // 100, 10 and 10 put it about 14 units from the centre.
  UiImage("Facet", &gem->transform(), {-size * 0.1f, size * 0.1f}, {size * 0.3f, size * 0.3f}, light, size * 0.045f);
  return gem;
}

// A gold disc with a raised rim and a glint.
GameObject* Coin(eng::Transform* parent, float size) {
  const float r = size * 0.46f;
  auto* rim = UiImage("Coin", parent, {0, 0}, {2 * r, 2 * r}, Hsv(38, 90, 88), r);
  // Raised slightly, so the rim looks thicker below: at size 100 about 10 units show under the
  // face and 6 above it. The parts hang on the rim, so switching it switches the whole coin.
  UiImage("Face", rim->transform(), {0, size * 0.02f}, {1.64f * r, 1.64f * r}, Hsv(46, 85, 100), r);
  UiImage("Inner", rim->transform(), {0, size * 0.02f}, {1.1f * r, 1.1f * r}, Hsv(42, 90, 94), r);
  UiImage("Glint", rim->transform(), {-0.36f * r, 0.4f * r}, {0.34f * r, 0.34f * r}, Hsv(50, 25, 100), r);
  return rim->gameObject();
}

}  // namespace

GameObject* CurrencyIcon(eng::Transform* parent, eng::Vector2 position, float size, eng::Color gemColor) {
  GameObject* mark = UiObject("Currency", parent, position, {size, size});
  // Both marks are built on the same centre, and ChangeGem gets both to choose from.
  auto* change = mark->AddComponent<ChangeGem>();
  change->gem = Gem(&mark->transform(), size, gemColor);
  change->coin = Coin(&mark->transform(), size);
  return mark;
}

}  // namespace content
