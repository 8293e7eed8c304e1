// Quad emission into the canvas vertex stream.
#include "platform/ui/UIMesh.h"

#include <cmath>

namespace eng {
namespace {

// Turns each rectangle into four screen-space vertices and groups consecutive quads into batches
// that one draw can cover. Quad tests plainness after the transform, because it depends on where
// the corners land on screen.
bool OnWholePixel(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }
bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

bool UIMeshBuilder::IsPlain(const UIShape& s, const Rect& r, const Vector3 (&p)[4]) {
  // Any corner radius or special mode needs the shader's shape work, which the plain program
  // lacks.
  if (s.mode != 0.0f || s.radii.x != 0.0f || s.radii.y != 0.0f || s.radii.z != 0.0f || s.radii.w != 0.0f) return false;
  const Rect& shape = s.shapeRect;
  const float e = 1e-3f;
  if (r.x < shape.x - e || r.y < shape.y - e || r.x + r.width > shape.x + shape.width + e ||
      r.y + r.height > shape.y + shape.height + e)
    return false;
  // Corners in order bottom left, bottom right, top right, top left: upright, not turned.
  if (!Same(p[0].y, p[1].y) || !Same(p[1].x, p[2].x) || !Same(p[2].y, p[3].y) || !Same(p[3].x, p[0].x)) return false;
  for (const Vector3& c : p)
    if (!OnWholePixel(c.x) || !OnWholePixel(c.y)) return false;
  return true;
}

void UIMeshBuilder::Quad(const Matrix4x4& toScreen, const Rect& r, const Rect& uv, Color c, const UIShape& s,
                         const TexturePtr& texture) {
  const bool text = s.mode == 1.0f;
  const TexturePtr& tex = texture ? texture : Texture::White();
  const Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  Vector3 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = toScreen.MultiplyPoint3x4({corners[i].x, corners[i].y, 0});
  const bool plain = IsPlain(s, r, screen);
  const int quad = static_cast<int>(vertices.size() / 4);
  Batch* b = batches.empty() ? nullptr : &batches.back();
  // Selects the texture slot this quad uses. An empty slot can still be filled, so text may join
  // an image batch that has no atlas yet.
  TexturePtr Batch::*slot = text ? &Batch::atlas : &Batch::image;
  if (!b || (b->*slot && b->*slot != tex) || b->plain != plain) {
    batches.push_back({nullptr, nullptr, quad, 0, plain, plain});
    b = &batches.back();
  }
  // One translucent quad or texture makes the whole batch need blending, and no later quad can
  // undo that.
  b->opaque = b->opaque && c.a >= 1.0f && tex->opaque();
  b->*slot = tex;
  ++b->quadCount;
  const int mode = static_cast<int>(s.mode + 0.5f);
  if (mode >= 0 && mode < 32) b->modes |= 1u << mode;
  const Vector2 centre = s.shapeRect.center();
  const float hx = s.shapeRect.width * 0.5f, hy = s.shapeRect.height * 0.5f;
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  for (int i = 0; i < 4; ++i) {
    const Vector3& p = screen[i];
    // The order and count of these 20 floats must match UIVertex and the attribute sizes in
    // UISystem::DrawNodes.
    vertices.push_back({p.x, p.y, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a, corners[i].x - centre.x, corners[i].y - centre.y,
                        hx, hy, s.radii.x, s.radii.y, s.radii.z, s.radii.w, s.mode, s.p1, s.p2, s.p3});
  }
}

}  // namespace eng
