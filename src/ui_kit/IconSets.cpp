// The icon drawings. Every icon sits in the 100 x 100 box of a shape field, centre at the
// origin, y up, keeping about 12 units clear at the edges for the stroke and the shadow.
#include "ui_kit/IconSets.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/ShapeField.h"

namespace content {
namespace {

using eng::ShapeField;
using eng::Vector2;

// How a set draws: the half width of its strokes, round or square stroke ends, the corner
// radius of its boxes, and whether bodies are solid or outlined.
struct Hand {
  float w;
  bool roundCap;
  float corner;
  bool solid;
};

constexpr Hand kVandor{8.5f, true, 9.0f, true};
constexpr Hand kQuillet{6.5f, true, 6.0f, false};
constexpr Hand kMaro{5.0f, false, 1.0f, false};

// A body: filled, or its outline, by the hand.
ShapeField& Body(ShapeField& f, const Hand& h) { return h.solid ? f : f.Outline(h.w); }

Vector2 Polar(float radius, float degrees) {
  return {radius * std::cos(degrees * eng::Mathf::Deg2Rad), radius * std::sin(degrees * eng::Mathf::Deg2Rad)};
}

eng::SpritePtr Ad(const Hand& h) {
  // A screen with a play mark: the mark is cut out of a solid screen, drawn in an outline one.
  ShapeField f;
  f.Box({0, 0}, {38, 28}, h.corner * 1.4f);
  const std::vector<Vector2> play{{-9, -14}, {-9, 14}, {15, 0}};
  if (h.solid) {
    f.Cut().Polygon(play, 2.0f);
  } else {
    f.Outline(h.w);
    f.Polygon(play, h.roundCap ? 2.5f : 0.0f);
  }
  return f.Bake();
}

eng::SpritePtr Shop(const Hand& h) {
  // A shopping bag with its handle.
  ShapeField f;
  f.Box({0, -10}, {31, 25}, h.corner);
  Body(f, h);
  f.Arc({0, 14}, 14, h.w * 0.85f, 0, 180);
  if (h.solid) f.Cut().Disc({0, 2}, 5.5f);
  return f.Bake();
}

eng::SpritePtr Lock(const Hand& h) {
  // A padlock: the shackle stands on the body's top edge (and, drawn solid, reaches into it).
  ShapeField f;
  const float shackle = 15.0f, arcY = 18.0f, bodyTop = 6.0f;
  const float foot = h.solid ? bodyTop - 6.0f : bodyTop;
  f.Arc({0, arcY}, shackle, h.w * 0.9f, 0, 180);
  f.Line({-shackle, arcY}, {-shackle, foot}, h.w * 0.9f, h.roundCap);
  f.Line({shackle, arcY}, {shackle, foot}, h.w * 0.9f, h.roundCap);
  f.Box({0, -15}, {29, 21}, h.corner);
  if (h.solid) {
    f.Cut().Disc({0, -11}, 6);
    f.Cut().Box({0, -19}, {2.5f, 7}, 2.5f);
  } else {
    f.Outline(h.w);
    f.Line({0, -9}, {0, -19}, h.w * 0.8f, h.roundCap);
  }
  return f.Bake();
}

eng::SpritePtr Settings(const Hand& h, int teeth) {
  // A gear: teeth round a wheel with a hole.
  ShapeField f;
  f.Disc({0, 0}, 27);
  for (int i = 0; i < teeth; ++i) {
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
    f.Box(Polar(30, angle), {8, 7.5f}, h.corner * 0.5f, angle);
  }
  f.Cut().Disc({0, 0}, h.solid ? 11.0f : 13.0f);
  if (!h.solid) f.Cut().Ring({0, 0}, 21, 2.2f);
  return f.Bake();
}

eng::SpritePtr Haptic(const Hand& h) {
  // A phone buzzing: the handset and two strokes either side.
  ShapeField f;
  f.Box({0, 0}, {15, 27}, h.corner);
  Body(f, h);
  if (h.solid) f.Cut().Disc({0, -18}, 3.5f);
  const float half = h.w * 0.8f;
  for (float side : {-1.0f, 1.0f}) {
    f.Line({side * 27, -10}, {side * 27, 10}, half, h.roundCap);
    f.Line({side * 38, -6}, {side * 38, 6}, half, h.roundCap);
  }
  return f.Bake();
}

eng::SpritePtr Sound(const Hand& h) {
  // A speaker and two waves.
  ShapeField f;
  f.Polygon({{-34, -10}, {-20, -10}, {-2, -26}, {-2, 26}, {-20, 10}, {-34, 10}}, h.roundCap ? 3.0f : 0.0f);
  if (!h.solid) f.Outline(h.w * 0.8f);
  const float half = h.w * 0.8f;
  f.Arc({0, 0}, 16, half, -45, 45);
  f.Arc({0, 0}, 31, half, -50, 50);
  return f.Bake();
}

eng::SpritePtr Back(const Hand& h) {
  // An arrow pointing left.
  ShapeField f;
  f.Line({-26, 0}, {30, 0}, h.w, h.roundCap);
  f.Polyline({{0, 26}, {-28, 0}, {0, -26}}, h.w, h.roundCap);
  return f.Bake();
}

eng::SpritePtr Restart(const Hand& h) {
  // A circle turning clockwise, its head at the top right.
  ShapeField f;
  const float r = 26.0f;
  f.Arc({0, 0}, r, h.w, 70, 360);
  const float at = 70.0f * eng::Mathf::Deg2Rad;
  const Vector2 p{r * std::cos(at), r * std::sin(at)};
  const Vector2 along{std::sin(at), -std::cos(at)};  // clockwise
  const Vector2 out{std::cos(at), std::sin(at)};
  const float head = 10.0f + h.w;
  f.Polygon({p + along * head, p - along * (head * 0.4f) + out * head, p - along * (head * 0.4f) - out * head},
            h.roundCap ? 2.0f : 0.0f);
  return f.Bake();
}

eng::SpritePtr Alert(const Hand& h) {
  // A warning triangle with an exclamation mark.
  ShapeField f;
  const std::vector<Vector2> triangle{{0, 34}, {37, -28}, {-37, -28}};
  f.Polygon(triangle, h.corner * 0.5f);
  if (h.solid) {
    f.Cut().Line({0, 12}, {0, -4}, 4.5f);
    f.Cut().Disc({0, -15}, 5);
  } else {
    f.Outline(h.w * 0.8f);
    f.Line({0, 12}, {0, -4}, h.w * 0.75f, h.roundCap);
    f.Box({0, -15}, {h.w * 0.75f, h.w * 0.75f}, h.roundCap ? h.w * 0.75f : 0.0f);
  }
  return f.Bake();
}

eng::SpritePtr Cross(const Hand& h) {
  ShapeField f;
  f.Line({-25, -25}, {25, 25}, h.w, h.roundCap);
  f.Line({-25, 25}, {25, -25}, h.w, h.roundCap);
  return f.Bake();
}

Resources::Icons Draw(const Hand& h, int gearTeeth) {
  Resources::Icons set;
  set.ad = Ad(h);
  set.shop = Shop(h);
  set.lock = Lock(h);
  set.settings = Settings(h, gearTeeth);
  set.haptic = Haptic(h);
  set.sound = Sound(h);
  set.back = Back(h);
  set.restart = Restart(h);
  set.alert = Alert(h);
  set.x = Cross(h);
  return set;
}

}  // namespace

const Resources::Icons& IconSet(Version edition) {
  // Drawn once per process: the pictures never change, and every scene load shares them.
  static const Resources::Icons vandor = Draw(kVandor, 8), quillet = Draw(kQuillet, 8), maro = Draw(kMaro, 6);
  switch (edition) {
    case Version::maro: return maro;
    case Version::quillet:
    case Version::zephra: return quillet;
    case Version::vandor: break;
  }
  return vandor;
}

void GiveIcons(Resources& resources) {
  resources.vandor = IconSet(Version::vandor);
  resources.quillet = IconSet(Version::quillet);
  resources.maro = IconSet(Version::maro);
}

}  // namespace content
