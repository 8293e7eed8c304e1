// Puts the pieces of the figure's mesh on its bones and draws them with its materials.
#include "player/StickmanSkin.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"

namespace {

// The bone of that name at or below t, depth first.
eng::Transform* FindBone(eng::Transform* t, const std::string& name) {
  if (t->gameObject()->name == name) return t;
  for (eng::Transform* c : t->children())
    if (eng::Transform* found = FindBone(c, name)) return found;
  return nullptr;
}

}  // namespace

void StickmanSkin::SetSharedMesh(StickmanMeshPtr mesh) {
  if (mesh == mesh_) return;
  ClearPieces();
  mesh_ = std::move(mesh);
  if (!mesh_ || !rootBone) return;
  for (const StickmanMesh::Piece& p : mesh_->pieces) {
    eng::Transform* bone = FindBone(rootBone, p.bone);
    if (!bone || !p.mesh) continue;
    eng::GameObject* go = eng::GameObject::Create(p.bone + " (" + mesh_->name + ")", bone);
    go->transform().SetLocalPositionAndRotation(p.position, p.rotation);
    go->transform().SetLocalScale(p.scale);
    go->AddComponent<eng::MeshFilter>()->mesh = p.mesh;
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->SetEnabled(enabled());
    pieces_.push_back({go, r, p.material});
  }
  ApplyMaterials();
}

void StickmanSkin::SetSharedMaterials(std::vector<eng::MaterialPtr> materials) {
  materials_ = std::move(materials);
  ApplyMaterials();
}

void StickmanSkin::ApplyMaterials() {
  for (Shown& p : pieces_) {
    if (!p.renderer) continue;
    eng::MaterialPtr m;
    if (!materials_.empty()) m = materials_[std::min(std::size_t(std::max(p.material, 0)), materials_.size() - 1)];
    p.renderer->SetSharedMaterial(std::move(m));
  }
}

void StickmanSkin::ShowPieces(bool visible) {
  for (Shown& p : pieces_)
    if (p.renderer) p.renderer->SetEnabled(visible);
}

void StickmanSkin::ClearPieces() {
  for (Shown& p : pieces_) {
    if (!p.object) continue;
    // Out of view at once; the object itself goes at the end of the frame.
    p.object->SetActive(false);
    eng::Destroy(p.object.get());
  }
  pieces_.clear();
}

void StickmanSkin::OnEnable() { ShowPieces(true); }
void StickmanSkin::OnDisable() { ShowPieces(false); }

// The pieces hang under the bones, not under this object, so they go with it by hand.
void StickmanSkin::OnDestroy() { ClearPieces(); }
