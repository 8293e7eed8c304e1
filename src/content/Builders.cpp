// Small builders the templates share.
#include "content/Builders.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace content {

eng::GameObject* Child(eng::GameObject& parent, const char* name, eng::Vector3 pos, eng::Vector3 euler) {
  eng::GameObject* go = eng::GameObject::Create(name, &parent.transform());
  // The parent is given at creation, so pos and euler count in the parent's space, not the
  // world's.
  go->transform().SetLocalPositionAndRotation(pos, eng::Quaternion::Euler(euler));
  return go;
}

eng::MeshRenderer* Show(eng::GameObject& go, eng::MeshPtr mesh, eng::MaterialPtr material) {
  // Both handles come in by value and are moved on, so a caller that passes a copy keeps its own.
  go.AddComponent<eng::MeshFilter>()->mesh = std::move(mesh);
  return go.AddComponent<eng::MeshRenderer>(std::move(material));
}

eng::GameObject* Shape(eng::GameObject& parent, const char* name, eng::MeshPtr mesh, eng::MaterialPtr material,
                       eng::Vector3 pos, eng::Vector3 size, eng::Vector3 euler) {
  eng::GameObject* go = Child(parent, name, pos, euler);
  // The scale sits on the object itself, so a child hung under the returned object later is
  // stretched by size too.
  go->transform().SetLocalScale(size);
  Show(*go, std::move(mesh), std::move(material));
  return go;
}

}  // namespace content
