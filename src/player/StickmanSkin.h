// The stick figure's visible body: shows a StickmanMesh on the bones below rootBone with
// its shared materials. Switching it off hides the whole figure (the blink after a respawn).
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/StickmanMesh.h"

class StickmanSkin : public eng::Behaviour {
 public:
  // The armature the pieces ride.
  eng::Transform* rootBone = nullptr;

  const StickmanMeshPtr& sharedMesh() const { return mesh_; }
  // Puts the mesh's pieces on the bones, replacing the last mesh's. A piece whose bone is
  // missing is left out.
  void SetSharedMesh(StickmanMeshPtr mesh);

  // Material i draws the pieces of material index i; a piece beyond the list uses the last.
  const std::vector<eng::MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<eng::MaterialPtr> materials);

  // The pieces shown now, in the mesh's order (a piece left out has none).
  int pieceCount() const { return int(pieces_.size()); }
  eng::MeshRenderer* renderer(int i) const { return pieces_[std::size_t(i)].renderer.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ClearPieces();
  void ApplyMaterials();
  void ShowPieces(bool visible);

  struct Shown {
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::MeshRenderer> renderer;
    int material;
  };

  StickmanMeshPtr mesh_;
  std::vector<eng::MaterialPtr> materials_;
  std::vector<Shown> pieces_;
};
