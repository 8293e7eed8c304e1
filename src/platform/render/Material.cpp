// The shader table and material copies.
#include "platform/render/Material.h"

#include <array>
#include <atomic>
#include <set>

#include "platform/core/Log.h"

namespace eng {
namespace {

// Resolves shader names to entries of one fixed table and numbers the materials. Materials keep
// plain pointers into that table, which is static and never changes, so they need no ownership.
// Both constructors take a fresh id from an atomic counter, so a copy is never grouped with its
// source.
std::uint64_t NextMaterialId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Order matters: Find picks entries 0, 1 and 2 by position for its aliases and fallback.
const std::array<Shader, 6>& Shaders() {
  static const std::array<Shader, 6> table = {{
      {"Toon", ShaderKind::Toon, false, 2000},
      {"Standard", ShaderKind::Standard, false, 2000},
      {"Unlit", ShaderKind::Unlit, false, 2000},
      {"Unlit/Transparent", ShaderKind::UnlitTransparent, true, 3000},
      {"Particles", ShaderKind::Particles, true, 3100},
      {"Particles/Additive", ShaderKind::ParticlesAdditive, true, 3100},
  }};
  return table;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  const auto& table = Shaders();
  for (const Shader& s : table)
    if (s.name == name) return &s;
  if (name == "toon") return &table[0];
  if (name == "lit" || name == "standard") return &table[1];
  if (name == "unlit") return &table[2];
  // Warn once per unknown name, not once per material made with it.
  static std::set<std::string, std::less<>> warned;
  if (!warned.count(name)) {
    warned.emplace(name);
    Log::Warning("shader \"" + std::string(name) + "\" not found: using Standard");
  }
  return &table[1];
}

Material::Material(std::string_view shaderName, Color c)
    : color(c), shader_(Shader::Find(shaderName)), id_(NextMaterialId()) {}

// An unset render queue is copied as -1, so the copy goes on following its shader's queue. The
// texture itself stays shared.
Material::Material(const Material& other)
    : name(other.name + " (Instance)"),
      color(other.color),
      mainTexture(other.mainTexture),
      mainTextureOffset(other.mainTextureOffset),
      mainTextureScale(other.mainTextureScale),
      fog(other.fog),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      id_(NextMaterialId()) {}

}  // namespace eng
