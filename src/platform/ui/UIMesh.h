// The vertex stream canvases are drawn from: quads in screen pixels with the shape data
// the UI shader needs (rounded corners, fills, distance-field text).
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

namespace eng {

struct UIVertex {
  float x, y;              // screen pixels
  float u, v;
  float r, g, b, a;
  float lx, ly;            // element units from the shape's centre
  float hx, hy;            // half the shape's size
  float r0, r1, r2, r3;    // corner radii: top-left, top-right, bottom-right, bottom-left
  float mode, p1, p2, p3;  // 0 shape, 1 text, 2 radial fill, 3 horizontal fill, 4 vertical fill,
                           // 5 distance-field picture
};

// How one quad is shaded.
struct UIShape {
  float mode = 0;
  float p1 = 0, p2 = 0, p3 = 0;
  Vector4 radii;  // top-left, top-right, bottom-right, bottom-left
  Rect shapeRect;  // the rounded rectangle the quad belongs to, in element units
};

class UIMeshBuilder {
 public:
  // Images sample one texture and text another (its font's atlas), so plain images and
  // captions in one font share a draw; a batch ends when either texture changes. A batch of
  // plain quads (see IsPlain) draws with a program that only samples and tints; a batch
  // also ends where plainness changes. Any other batch draws with a program that does the
  // work of the modes it holds and no other.
  struct Batch {
    TexturePtr image, atlas;
    int firstQuad, quadCount;
    bool plain = false;
    // Plain, and every pixel it covers is covered whole: drawn without blending.
    bool opaque = false;
    unsigned modes = 0;  // bit n set: the batch holds quads of shape mode n
  };

  void Clear() {
    vertices.clear();
    batches.clear();
  }
  // A quad with corners at element-space rect r, through matrix toScreen. texture is the
  // image's (null: plain colour), or the font atlas for text quads (shape.mode 1).
  void Quad(const Matrix4x4& toScreen, const Rect& r, const Rect& uv, Color color, const UIShape& shape,
            const TexturePtr& texture);

  // A quad whose pixels the shape work would all leave whole: a plain image (no corners to
  // round, no fill, no text) lying on whole screen pixels, inside its own shape. Its edges
  // then fall between pixels and need no smoothing (a backdrop over the whole screen).
  static bool IsPlain(const UIShape& shape, const Rect& r, const Vector3 (&screen)[4]);

  std::vector<UIVertex> vertices;
  std::vector<Batch> batches;
};

}  // namespace eng
