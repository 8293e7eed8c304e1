// A scene object: name, tag, layer, activation, one Transform and any number of behaviours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/core/Watched.h"

namespace eng {

class World;

class GameObject : public Object {
 public:
  // Creates an object in the current world, active, at the parent's origin (or the world's).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first active object of that name, searched through the whole world.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // A watched setting: the world counts layer changes (World::layerVersion) for whoever keeps
  // something built per layer.
  Watched<int, GameObject> layer{this, 0};

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Kept across scene loads (DontDestroyOnLoad marks the root of the object's tree).
  bool persistent() const;
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isPendingDestroy() const { return pendingDestroy_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const {
    for (auto& b : behaviours_)
      if (auto* t = As<T>(b.get()); t && !b->dead_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& b : behaviours_)
      if (auto* t = As<T>(b.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

 private:
  GameObject(World* world, std::string name);
  void SettingChanged();
  void RefreshActiveInHierarchy();
  void PropagateActive(bool parentActive);
  Behaviour* Attach(std::unique_ptr<Behaviour> b, bool hasUpdate, bool hasLateUpdate, bool hasFixedUpdate);

  World* world_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool dead_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;

  friend class World;
  friend class Transform;
  template <class, class>
  friend class Watched;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  // A type overrides a hook when &T::Hook no longer names Behaviour's own member.
  constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
  constexpr bool hasLate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
  constexpr bool hasFixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  Attach(std::move(owned), hasUpdate, hasLate, hasFixed);
  return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  GetComponents(out);
  for (Transform* c : transform_.children()) {
    auto sub = c->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace eng
