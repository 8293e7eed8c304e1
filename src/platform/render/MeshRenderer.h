// Draws the mesh of its object's MeshFilter, sub-mesh i with material i.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MaterialPtr m) { sharedMaterials.push_back(std::move(m)); }

  // Shared with every other renderer that holds the same pointers.
  std::vector<MaterialPtr> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own copy of its first material, made on first use; later changes to
  // the shared material no longer reach this renderer.
  MaterialPtr material();
  // Own copies of every material.
  std::vector<MaterialPtr>& materials();

  MeshFilter* filter();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<bool> instanced_;
  Ref<MeshFilter> filter_;
};

}  // namespace eng
