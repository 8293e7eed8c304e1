// Text in the world (labels on blocks): laid out like UI text, drawn as a flat sign in the
// object's x/y plane, read from the side its -z faces.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLayout.h"

namespace eng {

class TextMesh : public Behaviour, public SpriteDrawer {
 public:
  TextMesh();

  std::string text;
  FontPtr font;
  FontStyle fontStyle = FontStyle::Normal;
  float characterSize = 1.0f;  // the em height in world units
  // Where the object's origin sits on the text block.
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;
  Color color = Color::white();

  // The block's size in local units.
  Vector2 size();

  void OnEnable() override;
  void OnDisable() override;
  Vector3 sortPosition() const override;
  void Draw(SpriteBatchContext& ctx) override;

 private:
  Font* FaceInUse();
  void Layout();

  std::vector<GlyphQuad> quads_;
  std::vector<SpriteVertex> verts_;
  TextLayoutResult layout_;
};

}  // namespace eng
