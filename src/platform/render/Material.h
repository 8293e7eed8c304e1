// Materials: a shader chosen by name, a colour, a main texture and its placement.
//
// Renderers share material objects, so changing the colour of a shared material shows on
// every object that uses it; MeshRenderer::material() gives a renderer its own copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Texture.h"

namespace eng {

// The shading models the renderer knows.
enum class ShaderKind { Toon, Standard, Unlit, UnlitTransparent, Particles, ParticlesAdditive };

class Shader {
 public:
  // The shader of that name; an unknown name falls back to "Standard" with one warning.
  // Known names: "Toon", "Standard", "Unlit", "Unlit/Transparent", "Particles",
  // "Particles/Additive" (and the lower-case aliases "toon", "lit", "unlit").
  static const Shader* Find(std::string_view name);

  std::string name;
  ShaderKind kind;
  bool transparent;
  int renderQueue;  // opaque 2000, transparent 3000: lower draws first
};

class Material {
 public:
  explicit Material(std::string_view shaderName = "Standard", Color color = Color::white());
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;
  Color color = Color::white();
  TexturePtr mainTexture;  // null: plain colour
  Vector2 mainTextureOffset;
  Vector2 mainTextureScale = Vector2::one();
  // False: drawn clear of the scene fog, for backdrops far beyond the fog's end (clouds)
  // that would otherwise vanish into it.
  bool fog = true;

  const Shader& shader() const { return *shader_; }
  void SetShader(std::string_view shaderName) { shader_ = Shader::Find(shaderName); }
  // Lower draws first; opaque below 2500. The shader's unless set: scenery drawn after the
  // nearer geometry is hidden by it before it is shaded.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  // Unique per material object: draws are grouped by it.
  std::uint64_t id() const { return id_; }

 private:
  const Shader* shader_;
  int renderQueue_ = -1;
  std::uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string_view shaderName, Color color = Color::white()) {
  return std::make_shared<Material>(shaderName, color);
}

}  // namespace eng
