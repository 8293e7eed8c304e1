// The running engine instance: owns every scene object and runs the frame loop.
//
// One frame, in this order:
//   1. time advances (Time::deltaTime is the real frame time, capped, times timeScale);
//   2. fixed steps, as many as game time allows: every FixedUpdate, then each system's
//      FixedStep (one physics step and its contact callbacks);
//   3. input is read (systems' ReadInput);
//   4. pending Starts (a behaviour created during this phase starts in it too);
//   5. every Update (behaviours created during Update start next frame);
//   6. due delayed calls (game time) and real-time waits (unscaled time);
//   7. animation (systems' AfterUpdate): poses follow what Update decided, and LateUpdate
//      sees this frame's pose;
//   8. every LateUpdate;
//   9. rendering (systems' Render);
//  10. deferred destroys: OnDisable, then OnDestroy, then the memory goes;
//  11. a scene load asked for this frame replaces the scene (its Awakes run here, its
//      Starts next frame). Loading last keeps the old scene whole for the frame that asked.
// While a system holds the app (a full-screen ad), a frame is only that system's HeldFrame
// and the drawing: the game stands still and resumes where it was when the hold ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/IndexBits.h"
#include "platform/core/Time.h"

namespace eng {

// An engine subsystem (physics, input, rendering...) that joins the frame at fixed points.
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void ReadInput() {}
  // After every Update and the delayed calls, before any LateUpdate.
  virtual void AfterUpdate() {}
  virtual void Render() {}
  // Called before the objects of an unloaded scene are destroyed, and before the world's own
  // teardown destroys everything.
  virtual void OnSceneUnloading() {}
  // Lower numbers render first.
  virtual int renderOrder() const { return 0; }

  // A system can hold the app the way a phone holds an app behind another app's screen (a
  // full-screen ad): while it holds, a frame gives the game nothing (no time, no input, no
  // updates, no delayed calls, no scene loads); only the holder's HeldFrame runs, then the
  // frame is drawn as the scene stands.
  virtual bool HoldsApp() const { return false; }
  virtual void HeldFrame(float /*realDeltaTime*/) {}
  // Every system hears when a hold begins and when it ends, before that frame runs.
  virtual void OnHold(bool /*held*/) {}
};

// The handle of a background scene load.
struct AsyncOperation {
  int buildIndex = -1;
  float progress = 0.0f;  // holds at exactly 0.9 while activation is held back
  bool isDone = false;
  bool allowSceneActivation = true;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // Runs one frame of realDeltaTime real seconds.
  void Step(float realDeltaTime);
  // A system holds the app (see System::HoldsApp).
  bool held() const { return held_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* go);
  void Destroy(Behaviour* b);
  // Immediate destruction with its hooks; for teardown, not for gameplay.
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);

  // While a build scope is open, new behaviours wait; when the outermost scope closes, each
  // one on an active object gets Awake then OnEnable, in creation order. Templates and scene
  // builders run inside one, so a recipe sets every field before any hook runs.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  // Bumped whenever any transform of this world is moved, turned, scaled or re-parented:
  // whoever mirrors placements can tell at once that nothing moved since it last looked.
  std::uint64_t placementVersion() const { return placementVersion_; }
  // Bumped whenever an object of this world changes its layer.
  std::uint64_t layerVersion() const { return layerVersion_; }
  int objectCount() const { return static_cast<int>(objects_.size()); }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;

  // Systems are created on first use and live as long as the world.
  template <class T>
  T& GetSystem();
  template <class T>
  T* FindSystem() const;

  // Scenes.
  int activeSceneBuildIndex() const { return activeScene_; }
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Replaces the scene at once; the app's first scene and tests use it outside a frame.
  void LoadSceneNow(int buildIndex);

  // Delayed calls (Behaviour::Invoke) and real-time waits.
  void ScheduleInvoke(Behaviour* b, int methodIndex, float delay, float repeat);
  void CancelInvokes(const Behaviour* b, int methodIndex);  // -1: every method
  bool HasInvoke(const Behaviour* b, int methodIndex) const;
  void ScheduleRealtime(const Object* owner, float seconds, std::function<void()> fn);

 private:
  struct PendingInvoke {
    double due;
    std::uint64_t seq;
    Behaviour* target;
    std::shared_ptr<Lifetime> life;
    int method;
    float repeat;
  };
  struct RealtimeWait {
    double due;
    std::shared_ptr<Lifetime> life;
    std::function<void()> fn;
  };

  // The behaviours that override one per-frame hook, in creation order, with a bit for each
  // that is active, enabled and updating: a frame visits those only, so switched-off pool
  // pieces and idle behaviours cost it nothing each.
  struct HookList {
    std::vector<Behaviour*> list;
    IndexBits on;
    void Add(Behaviour* b, std::uint32_t& index) {
      index = static_cast<std::uint32_t>(list.size());
      list.push_back(b);
      on.PushBack(false);  // switched on as it is activated
    }
    template <class F>
    void ForEach(F&& fn) const {
      on.ForEach([&](std::size_t i) { fn(list[i]); });
    }
    void Purge(std::uint32_t Behaviour::*index);
  };

  void Register(Behaviour* b);
  // The hook lists' bits follow activeAndEnabled_ and updating_.
  void RefreshHooks(Behaviour* b) { SetHooks(b, b->activeAndEnabled_ && b->updating_); }
  void SetHooks(Behaviour* b, bool on) {
    if (b->hasUpdate_) updates_.on.Set(b->updateIndex_, on);
    if (b->hasLateUpdate_) lates_.on.Set(b->lateIndex_, on);
    if (b->hasFixedUpdate_) fixeds_.on.Set(b->fixedIndex_, on);
  }
  void Activate(Behaviour* b);
  void Deactivate(Behaviour* b);
  bool UpdateHold(float realDeltaTime);
  void RenderSystems();
  void RunFixedSteps();
  void RunStarts();
  void RunDelayedCalls();
  void RunDestroys();
  void AdvanceSceneLoads();
  void UnloadScene();
  void MarkDestroy(GameObject* go);
  void CollectDestroy(GameObject* go, std::vector<GameObject*>& out);
  void KillObjects(const std::vector<GameObject*>& gos);
  void Purge();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;
  HookList updates_, lates_, fixeds_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> wakeQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Behaviour*> destroyBehaviourQueue_;
  bool purgeNeeded_ = false;
  std::uint64_t placementVersion_ = 1;
  std::uint64_t layerVersion_ = 1;
  int buildDepth_ = 0;
  bool held_ = false;

  std::vector<PendingInvoke> invokes_;  // a min-heap on (due, seq)
  std::uint64_t invokeSeq_ = 0;
  std::vector<RealtimeWait> realtime_;
  double fixedAccumulator_ = 0.0;

  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  std::vector<System*> renderList_;

  int activeScene_ = -1;
  int pendingScene_ = -1;
  std::shared_ptr<AsyncOperation> asyncLoad_;

  World* previous_ = nullptr;

  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Behaviour* b : behaviours_) {
    if (b->dead_ || b->pendingDestroy_) continue;
    if (!includeInactive && !b->gameObject()->activeInHierarchy()) continue;
    if (auto* t = As<T>(b)) out.push_back(t);
  }
  return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Behaviour* b : behaviours_) {
    if (b->dead_ || b->pendingDestroy_) continue;
    if (!includeInactive && !b->gameObject()->activeInHierarchy()) continue;
    if (auto* t = As<T>(b)) return t;
  }
  return nullptr;
}

template <class T>
T& World::GetSystem() {
  if (T* s = FindSystem<T>()) return *s;
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(owned));
  return *raw;
}

template <class T>
T* World::FindSystem() const {
  for (auto& [type, sys] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
  return nullptr;
}

// Engine-style free functions over the current world.
inline void Destroy(GameObject* go) {
  if (go) World::Current().Destroy(go);
}
inline void Destroy(Behaviour* b) {
  if (b) World::Current().Destroy(b);
}
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

// RAII build scope: see World::BeginBuild.
class BuildScope {
 public:
  BuildScope() : world_(World::Current()) { world_.BeginBuild(); }
  ~BuildScope() { world_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& world_;
};

}  // namespace eng
