// GameObject creation, activation and behaviour attachment.
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace eng {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view n) {
  World& w = World::Current();
  for (auto& go : w.objects_)
    if (!go->dead_ && !go->pendingDestroy_ && go->activeInHierarchy_ && go->name == n) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  World& w = World::Current();
  for (auto& go : w.objects_)
    if (!go->dead_ && !go->pendingDestroy_ && go->activeInHierarchy_ && go->tag == t) return go.get();
  return nullptr;
}

void GameObject::SettingChanged() { ++world_->layerVersion_; }

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  PropagateActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  // Index loops: a hook may add behaviours or children while we walk.
  if (now) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) world_->Activate(behaviours_[i].get());
  } else {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) world_->Deactivate(behaviours_[i].get());
  }
  const auto& kids = transform_.children();
  for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject()->PropagateActive(activeInHierarchy_);
}

Behaviour* GameObject::Attach(std::unique_ptr<Behaviour> b, bool hasUpdate, bool hasLateUpdate,
                              bool hasFixedUpdate) {
  Behaviour* raw = b.get();
  raw->gameObject_ = this;
  raw->hasUpdate_ = hasUpdate;
  raw->hasLateUpdate_ = hasLateUpdate;
  raw->hasFixedUpdate_ = hasFixedUpdate;
  // Most objects carry two to four behaviours: room for four at once, rather than growing
  // the list one allocation at a time as a scene builds.
  if (behaviours_.empty()) behaviours_.reserve(4);
  behaviours_.push_back(std::move(b));
  world_->Register(raw);
  return raw;
}

bool GameObject::persistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->persistent_;
}

}  // namespace eng
