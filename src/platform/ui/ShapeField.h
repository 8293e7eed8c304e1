// Vector pictures for UI images, drawn from a few shape primitives into a signed distance
// field: the image shader cuts the outline where the field crosses its middle, so an icon is
// as crisp on a tablet as on a small phone, from one small texture.
//
// A picture lives in a 100 x 100 box, origin at its centre, y up. Shapes are added (union)
// or cut away in order; each is a signed distance (negative inside) in box units.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/ui/Sprite.h"

namespace eng {

class ShapeField {
 public:
  // A segment of half width w; round caps or square ones (the square cap reaches w past
  // each end, like a pen's).
  ShapeField& Line(Vector2 a, Vector2 b, float w, bool roundCap = true);
  // Connected segments through the points, joined the way their caps are.
  ShapeField& Polyline(const std::vector<Vector2>& points, float w, bool roundCap = true);
  ShapeField& Disc(Vector2 centre, float r);
  ShapeField& Ring(Vector2 centre, float r, float w);
  // The part of a ring from angle a0 to a1 (degrees, counter-clockwise from +x), round caps.
  ShapeField& Arc(Vector2 centre, float r, float w, float a0, float a1);
  // A box of half size h turned by angle degrees, its corners rounded by radius.
  ShapeField& Box(Vector2 centre, Vector2 h, float radius = 0.0f, float angle = 0.0f);
  // A closed polygon (either winding), grown outward by radius with round corners.
  ShapeField& Polygon(const std::vector<Vector2>& points, float radius = 0.0f);

  // The next shape is cut away from what is drawn so far instead of added.
  ShapeField& Cut();
  // Turns the shape added last into its outline, a band of half width w along its edge.
  ShapeField& Outline(float w);

  // The signed distance of the picture at p (box units, negative inside).
  float Distance(Vector2 p) const;

  // Bakes the field into a size x size one-channel texture (0.5 on the outline, spread box
  // units either side mapped to 0 and 1) and wraps it in a distance-field sprite.
  SpritePtr Bake(int size = 128, float spread = 6.0f) const;

 private:
  enum class Kind { Line, SquareLine, Disc, Ring, Arc, Box, Polygon };
  struct Shape {
    Kind kind;
    bool cut;
    Vector2 a, b;
    float r = 0, w = 0, a0 = 0, a1 = 0, angle = 0;
    float outline = 0;  // > 0: only a band of this half width along the edge
    std::vector<Vector2> points;
  };
  static float ShapeDistance(const Shape& s, Vector2 p);
  static float SolidDistance(const Shape& s, Vector2 p);
  Shape& Push(Kind kind);

  std::vector<Shape> shapes_;
  bool nextCut_ = false;
};

}  // namespace eng
