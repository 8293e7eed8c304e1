// World text quads.
#include "platform/render/TextMesh.h"

#include "platform/core/GameObject.h"

namespace eng {

// Turns a string into glyph quads and draws them with one call in the object's local x/y plane.
// Drawing and measuring both go through Layout, which refills the shared quad buffer and block
// size from the current public fields, so changing a field needs no notification.
TextMesh::TextMesh() : font(Font::Default()) {}

Font* TextMesh::FaceInUse() {
  if (!font) return nullptr;
  return fontStyle == FontStyle::Bold ? &font->bold() : font.get();
}

void TextMesh::Layout() {
  quads_.clear();
  layout_ = {};
  Font* f = FaceInUse();
  // The quads and block size are already reset, so without a font size() gives zero by zero.
  if (!f) return;
  // A rectangle of no size: the anchor then says where the origin is on the block.
  TextSettings s{f, characterSize, anchor, false, lineSpacing, {0, 0}};
  layout_ = LayoutText(text, s, quads_);
}

Vector2 TextMesh::size() {
  Layout();
  return {layout_.width, layout_.height};
}

void TextMesh::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().Add(this); }
void TextMesh::OnDisable() {
  if (auto* rs = gameObject()->world().FindSystem<RenderSystem>()) rs->Remove(this);
}

Vector3 TextMesh::sortPosition() const { return transform()->position(); }

void TextMesh::Draw(SpriteBatchContext& ctx) {
  Font* f = FaceInUse();
  if (!f || text.empty() || color.a <= 0) return;
  Layout();
  verts_.clear();
  for (const GlyphQuad& q : quads_) {
    const float p[4][4] = {{q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y0, q.u1, q.v0}, {q.x1, q.y1, q.u1, q.v1}, {q.x0, q.y1, q.u0, q.v1}};
    // Vertices stay in local space at z = 0; the matrix passed to DrawSprites places them in the
    // world.
    for (const auto& v : p) verts_.push_back({v[0], v[1], 0, v[2], v[3], color.r, color.g, color.b, color.a});
  }
  RenderSystem::DrawSprites(ctx, verts_, ctx.device.Upload(f->atlas()), true, false, transform()->localToWorldMatrix(),
                            f->edgeThreshold());
}

}  // namespace eng
