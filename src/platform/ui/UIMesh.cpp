// Quad emission into the canvas vertex stream.
#include "platform/ui/UIMesh.h"

namespace eng {

void UIMeshBuilder::Quad(const Matrix4x4& toScreen, const Rect& r, const Rect& uv, Color c, const UIShape& s,
                         const TexturePtr& texture) {
  const bool text = s.mode == 1.0f;
  const TexturePtr& tex = texture ? texture : Texture::White();
  const int quad = static_cast<int>(vertices.size() / 4);
  Batch* b = batches.empty() ? nullptr : &batches.back();
  TexturePtr Batch::*slot = text ? &Batch::atlas : &Batch::image;
  if (!b || (b->*slot && b->*slot != tex)) {
    batches.push_back({nullptr, nullptr, quad, 0});
    b = &batches.back();
  }
  b->*slot = tex;
  ++b->quadCount;
  const Vector2 centre = s.shapeRect.center();
  const float hx = s.shapeRect.width * 0.5f, hy = s.shapeRect.height * 0.5f;
  const Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  for (int i = 0; i < 4; ++i) {
    Vector3 p = toScreen.MultiplyPoint3x4({corners[i].x, corners[i].y, 0});
    vertices.push_back({p.x, p.y, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a, corners[i].x - centre.x, corners[i].y - centre.y,
                        hx, hy, s.radii.x, s.radii.y, s.radii.z, s.radii.w, s.mode, s.p1, s.p2, s.p3});
  }
}

}  // namespace eng
