// Identity and lifetime shared by scene objects and their behaviours, and the weak Ref to them.
#pragma once

#include <cstddef>
#include <memory>

namespace eng {

// Shared between an object and every Ref to it; cleared when the object is really gone.
struct Lifetime {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Lifetime>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
  bool alive() const { return life_->alive; }

 private:
  // The world clears the flag when the object is destroyed, before its memory goes.
  void Expire() { life_->alive = false; }

  std::shared_ptr<Lifetime> life_;
  friend class World;
};

// A weak reference to a GameObject or a behaviour: reads null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref converts implicitly, like a null pointer
  Ref(T* p) : ptr_(p), life_(p ? p->lifetime() : nullptr) {}  // NOLINT: implicit from a live pointer

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace eng
