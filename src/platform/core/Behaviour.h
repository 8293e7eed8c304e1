// The base of every component: lifecycle hooks the frame loop calls, and delayed calls by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/As.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Behaviour : public Object {
 public:
  ~Behaviour() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Awake, enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  bool started() const { return started_; }
  // Whether the per-frame hooks (FixedUpdate, Update, LateUpdate) run while the behaviour is
  // active and enabled; on at first. Our own addition to the model: a behaviour idle for a
  // while (a brick once its pop-in has played) turns them off, and the frame does not visit
  // it at all. Unlike disabling it, nothing else changes: no OnDisable, contacts still come.
  void SetUpdating(bool value);
  bool updating() const { return updating_; }

  // Lifecycle hooks, in the order the frame loop documents in World.h.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact hooks, sent by the physics layer after each physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  // Delayed calls by name, counted in game time. A method must be registered to be invoked.
  void RegisterMethod(std::string name, std::function<void()> method);
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Calls fn after a wait in real (unscaled) time, unless this behaviour is destroyed first.
  void WaitRealtime(float seconds, std::function<void()> fn);

 protected:
  Behaviour() = default;

 private:
  int MethodIndex(std::string_view name) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool updating_ = true;
  bool startQueued_ = false;
  bool pendingDestroy_ = false;
  bool dead_ = false;
  // Which per-frame hooks this type overrides, so the loop only visits those.
  bool hasUpdate_ = false, hasLateUpdate_ = false, hasFixedUpdate_ = false;
  std::uint32_t updateIndex_ = 0, lateIndex_ = 0, fixedIndex_ = 0;  // in the world's hook lists
  std::vector<std::pair<std::string, std::function<void()>>> methods_;

  friend class World;
  friend class GameObject;
};

}  // namespace eng
