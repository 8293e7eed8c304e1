// Material instancing and registration with the renderer.
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"

namespace eng {

// Lets a renderer share materials until it asks for its own, and registers it with its world's
// RenderSystem while enabled. A flag per slot in instanced_ marks materials already copied, so
// material() and materials() copy each at most once. Setting a shared material clears the first
// flag, so the next request copies the new one instead of changing it for everyone.
void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
  if (!instanced_.empty()) instanced_[0] = false;
}

MaterialPtr MeshRenderer::material() {
  if (sharedMaterials.empty()) sharedMaterials.push_back(MakeMaterial("Standard"));
  if (instanced_.size() < sharedMaterials.size()) instanced_.resize(sharedMaterials.size(), false);
  if (!instanced_[0] && sharedMaterials[0]) {
    sharedMaterials[0] = std::make_shared<Material>(*sharedMaterials[0]);
    instanced_[0] = true;
  }
  return sharedMaterials[0];
}

std::vector<MaterialPtr>& MeshRenderer::materials() {
  // Resizing keeps the existing flags; only added slots start as not copied.
  instanced_.resize(sharedMaterials.size(), false);
  for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
    if (instanced_[i] || !sharedMaterials[i]) continue;
    sharedMaterials[i] = std::make_shared<Material>(*sharedMaterials[i]);
    instanced_[i] = true;
  }
  return sharedMaterials;
}

MeshFilter* MeshRenderer::filter() {
  // Looks again while the reference is empty, so a filter added after Awake is still found.
  if (!filter_) filter_ = gameObject()->GetComponent<MeshFilter>();
  return filter_.get();
}

void MeshRenderer::Awake() { filter_ = gameObject()->GetComponent<MeshFilter>(); }
void MeshRenderer::OnEnable() { gameObject()->world().GetSystem<RenderSystem>().Add(this); }
void MeshRenderer::OnDisable() {
  if (auto* rs = gameObject()->world().FindSystem<RenderSystem>()) rs->Remove(this);
}

}  // namespace eng
