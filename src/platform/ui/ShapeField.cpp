// The primitives' distances and the bake.
#include "platform/ui/ShapeField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace eng {
namespace {

// Describes a picture as an ordered list of shapes and evaluates its signed distance at a point.
// The chained calls append shapes through Push, which also takes up a pending Cut. Distance folds
// the list in order with a minimum for added shapes and a maximum for cuts, so the order of the
// calls changes the picture. Bake hands a copy of the list to a texture that samples Distance once
// per pixel when its bytes are needed.
float Length(Vector2 v) { return v.magnitude(); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float len2 = ba.sqrMagnitude();
  // Clamping keeps the nearest point on the segment. A segment of no length has nothing to divide
  // by, so t stays 0 and the result is the distance to a.
  const float t = len2 > 0 ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * t);
}

Vector2 Rotate(Vector2 v, float degrees) {
  const float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Signed distance to a box of half size h with rounded corners, in the box's own frame.
float BoxDistance(Vector2 p, Vector2 h, float radius) {
  // A radius beyond the shorter half side would turn the corners inside out, so it stops where the
  // ends become half circles.
  radius = std::min(radius, std::min(h.x, h.y));
  // The box shrinks by the radius, which is taken off the distance again at the end. For h (10,
  // 5), radius 2 and p (12, 0), q is (4, -3) and the result is 4 - 2 = 2.
  const Vector2 q{std::fabs(p.x) - h.x + radius, std::fabs(p.y) - h.y + radius};
  const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return std::min(std::max(q.x, q.y), 0.0f) + Length(outside) - radius;
}

// Signed distance to a simple polygon: the nearest edge, the sign by crossings.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  float d = std::numeric_limits<float>::max();
  bool inside = false;
  // j starts at the last point, so the closing edge is included without repeating the first point.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, v[j], v[i]));
    // Counts the edges crossed by a ray towards +x. The strict comparison on both ends counts a
    // shared vertex once and skips level edges, which would divide by zero.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

float ArcDistance(Vector2 p, Vector2 centre, float r, float w, float a0, float a1) {
  const Vector2 q = p - centre;
  float angle = std::atan2(q.y, q.x) * Mathf::Rad2Deg;
  // Measured from the start, one way round.
  float from = std::fmod(angle - a0 + 720.0f, 360.0f);
  const float span = a1 - a0;
  // Inside the sweep the nearest point lies on the circle itself; outside it the nearer end point
  // counts, which makes the round caps.
  if (from <= span) return std::fabs(Length(q) - r) - w;
  const Vector2 e0 = centre + Rotate({r, 0}, a0), e1 = centre + Rotate({r, 0}, a1);
  return std::min(Length(p - e0), Length(p - e1)) - w;
}

}  // namespace

ShapeField::Shape& ShapeField::Push(Kind kind) {
  shapes_.push_back({});
  Shape& s = shapes_.back();
  s.kind = kind;
  s.cut = nextCut_;
  // The flag serves one shape only, so the shape after a cut is added again.
  nextCut_ = false;
  return s;
}

ShapeField& ShapeField::Cut() {
  nextCut_ = true;
  return *this;
}

ShapeField& ShapeField::Line(Vector2 a, Vector2 b, float w, bool roundCap) {
  Shape& s = Push(roundCap ? Kind::Line : Kind::SquareLine);
  s.a = a;
  s.b = b;
  s.w = w;
  return *this;
}

ShapeField& ShapeField::Polyline(const std::vector<Vector2>& points, float w, bool roundCap) {
  const bool cut = nextCut_;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Line uses up the flag through Push, so it is set again for each segment; otherwise only the
    // first would be cut.
    nextCut_ = cut;
    Line(points[i - 1], points[i], w, roundCap);
  }
  // With fewer than two points no segment is added, and a pending cut must not leak into the next
  // shape.
  nextCut_ = false;
  return *this;
}

ShapeField& ShapeField::Disc(Vector2 centre, float r) {
  Shape& s = Push(Kind::Disc);
  s.a = centre;
  s.r = r;
  return *this;
}

ShapeField& ShapeField::Ring(Vector2 centre, float r, float w) {
  Shape& s = Push(Kind::Ring);
  s.a = centre;
  s.r = r;
  s.w = w;
  return *this;
}

ShapeField& ShapeField::Arc(Vector2 centre, float r, float w, float a0, float a1) {
  Shape& s = Push(Kind::Arc);
  s.a = centre;
  s.r = r;
  s.w = w;
  s.a0 = a0;
  // Keeps the sweep positive across zero degrees: 300 to 60 is stored as 300 to 420, a span of
  // 120, and a point at 10 degrees measures 70 from the start and is inside.
  s.a1 = a1 < a0 ? a1 + 360.0f : a1;
  return *this;
}

ShapeField& ShapeField::Box(Vector2 centre, Vector2 h, float radius, float angle) {
  Shape& s = Push(Kind::Box);
  s.a = centre;
  s.b = h;
  s.r = radius;
  s.angle = angle;
  return *this;
}

ShapeField& ShapeField::Polygon(const std::vector<Vector2>& points, float radius) {
  Shape& s = Push(Kind::Polygon);
  s.points = points;
  s.r = radius;
  return *this;
}

ShapeField& ShapeField::Outline(float w) {
  if (!shapes_.empty()) shapes_.back().outline = w;
  return *this;
}

float ShapeField::ShapeDistance(const Shape& s, Vector2 p) {
  const float d = SolidDistance(s, p);
  // The absolute value makes the edge the middle of the band, so the band reaches equally far
  // inwards and outwards.
  return s.outline > 0 ? std::fabs(d) - s.outline : d;
}

float ShapeField::SolidDistance(const Shape& s, Vector2 p) {
  switch (s.kind) {
    case Kind::Line: return SegmentDistance(p, s.a, s.b) - s.w;
    case Kind::SquareLine: {
      const Vector2 along = s.b - s.a;
      const float angle = std::atan2(along.y, along.x) * Mathf::Rad2Deg;
      // Turns the point into the segment's frame, where the line is an upright box around its
      // midpoint.
      const Vector2 local = Rotate(p - (s.a + s.b) * 0.5f, -angle);
      return BoxDistance(local, {Length(along) * 0.5f + s.w, s.w}, 0.0f);
    }
    case Kind::Disc: return Length(p - s.a) - s.r;
    case Kind::Ring: return std::fabs(Length(p - s.a) - s.r) - s.w;
    case Kind::Arc: return ArcDistance(p, s.a, s.r, s.w, s.a0, s.a1);
    case Kind::Box: return BoxDistance(Rotate(p - s.a, -s.angle), s.b, s.r);
    // Fewer than three points enclose nothing; the huge distance leaves the picture unchanged
    // whether the shape is added or cut.
    case Kind::Polygon: return s.points.size() < 3 ? std::numeric_limits<float>::max() : PolygonDistance(p, s.points) - s.r;
  }
  return std::numeric_limits<float>::max();
}

float ShapeField::Distance(Vector2 p) const {
  float d = std::numeric_limits<float>::max();
  for (const Shape& s : shapes_) {
    const float ds = ShapeDistance(s, p);
    // A disc of radius 40 gives -40 at its centre; cutting a disc of radius 20 there gives
    // max(-40, 20) = 20, which is outside. A cut before any added shape has no effect.
    d = s.cut ? std::max(d, -ds) : std::min(d, ds);
  }
  return d;
}

// The pixels are worked out when the texture is first drawn or read: an icon set of another
// edition, or any icon in a headless run, is never baked.
SpritePtr ShapeField::Bake(int size, float spread) const {
  size = std::max(size, 2);
  // The field is captured by value because the filling runs later, when this builder may be gone
  // or hold more shapes.
  auto fill = [field = *this, size, spread](std::vector<std::uint8_t>& bytes) {
    const float unitsPerPixel = 100.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Pixel centres; texture rows run from the bottom up, as the box's y does.
        const Vector2 p{(static_cast<float>(x) + 0.5f) * unitsPerPixel - 50.0f,
                        (static_cast<float>(y) + 0.5f) * unitsPerPixel - 50.0f};
        // With a spread of 6, a point 3 units outside gives 0.5 - 3 / 12 = 0.25, stored as 64.
        const float v = std::clamp(0.5f - field.Distance(p) / (2.0f * spread), 0.0f, 1.0f);
        bytes[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
      }
    }
  };
  auto tex = Texture::Later(size, size, TextureFormat::Alpha8, fill);
  tex->name = "shape field";
  tex->wrapMode = TextureWrapMode::Clamp;
  tex->filterMode = FilterMode::Bilinear;
  SpritePtr sprite = Sprite::Create(std::move(tex));
  sprite->distanceField = true;
  return sprite;
}

}  // namespace eng
