// The frame loop, the behaviour lifecycle, deferred destruction, delayed calls and scene loads.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace eng {
namespace {

// Top of a chain of worlds: each constructor saves the old value in previous_ and each destructor
// puts it back, so nested worlds must go in reverse order of creation.
World* currentWorld = nullptr;

// Clock kept in double precision for scheduling, so long sessions don't drift.
double gameClock = 0.0;
// Advances by the raw frame time, neither capped nor scaled, so real-time waits still fall due
// while timeScale is 0.
double realClock = 0.0;

// The standard heap functions put the largest element in front, so comparing by "later" brings the
// earliest call there. Equal times fall back to seq: of two calls due at 2.0 with seq 5 and 7, the
// one with 5 runs first.
bool InvokeLater(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }

// Per-frame hooks go to started, active behaviours that are not on their way out (the hook
// lists visit only those active, enabled and updating).
bool Runs(const Behaviour* b) {
  // This looks at the object's destroy mark only; a behaviour can be marked on its own, which is
  // why the callers test b->pendingDestroy_ too.
  return b->isActiveAndEnabled() && b->started() && !b->gameObject()->isPendingDestroy();
}

}  // namespace

World::World() : previous_(currentWorld) {
  currentWorld = this;
  Time::Reset();
  gameClock = realClock = 0.0;
}

World::~World() {
  // Teardown unloads the scene for good: systems hear it first, as for any unload.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnSceneUnloading();
  // A copy, because OnDestroy hooks may create or destroy objects and so change roots_. An object
  // killed by an earlier hook keeps its memory until Purge, so reading dead_ below is valid.
  std::vector<Transform*> roots = roots_;
  for (Transform* t : roots)
    if (!t->gameObject()->dead_) DestroyImmediate(t->gameObject());
  // Objects are freed while the systems still exist, and this world stays Current() until the last
  // line, so hooks and destructors find both.
  Purge();
  systems_.clear();
  currentWorld = previous_;
}

World& World::Current() { return *currentWorld; }
bool World::HasCurrent() { return currentWorld != nullptr; }

// The world owns the object through objects_; parent links and roots_ hold plain pointers. An
// object is listed either under its parent or in roots_, not in both.
GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* go = owned.get();
  objects_.push_back(std::move(owned));
  if (parent) {
    go->transform_.parent_ = parent;
    // As for behaviours: a parent has a few children more often than one.
    if (parent->children_.empty()) parent->children_.reserve(4);
    parent->children_.push_back(&go->transform_);
    // Under an inactive parent the new object starts inactive, and Activate then leaves its
    // behaviours asleep.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(&go->transform_);
  }
  return go;
}

// ---- lifecycle ----------------------------------------------------------------------------

void World::HookList::Purge(std::uint32_t Behaviour::*index) {
  // Erasing keeps creation order but shifts positions, so indices and bits must be rebuilt
  // together. With B dead in A, B, C, C moves from 2 to 1; with its old index, SetHooks would
  // switch the wrong bit.
  if (std::erase_if(list, [](Behaviour* b) { return b->dead_; }) == 0) return;
  on.Clear(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->*index = static_cast<std::uint32_t>(i);
    on.Set(i, list[i]->activeAndEnabled_ && list[i]->updating_);
  }
}

void World::Register(Behaviour* b) {
  behaviours_.push_back(b);
  // The hook lists come first: Activate switches bits through the indices that Add hands out here.
  if (b->hasUpdate_) updates_.Add(b, b->updateIndex_);
  if (b->hasLateUpdate_) lates_.Add(b, b->lateIndex_);
  if (b->hasFixedUpdate_) fixeds_.Add(b, b->fixedIndex_);
  if (buildDepth_ > 0) wakeQueue_.push_back(b);
  else Activate(b);
}

// May be called again at any time: Awake runs once in a lifetime, OnEnable once per switch-on, and
// Start is queued until it has run.
void World::Activate(Behaviour* b) {
  if (b->dead_ || !b->gameObject_->activeInHierarchy_) return;
  if (!b->awake_) {
    if (buildDepth_ > 0) return;  // the open build scope wakes it when it closes
    b->awake_ = true;
    b->Awake();
    if (!b->gameObject_->activeInHierarchy_) return;  // Awake switched its object off
  }
  if (!b->enabled_ || b->activeAndEnabled_) return;
  // Flag and bits are set before OnEnable, so a hook that disables its own behaviour finds it
  // active and Deactivate can undo everything. RunStarts then skips the queued entry.
  b->activeAndEnabled_ = true;
  SetHooks(b, b->updating_);
  b->OnEnable();
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.push_back(b);
  }
}

void World::Deactivate(Behaviour* b) {
  if (!b->activeAndEnabled_) return;
  // Cleared before OnDisable, so a nested call from that hook returns at once and OnDisable isn't
  // run twice.
  b->activeAndEnabled_ = false;
  SetHooks(b, false);
  b->OnDisable();
}

void World::EndBuild() {
  // An inner scope only lowers the count; its behaviours wait in wakeQueue_ for the outermost one.
  if (--buildDepth_ > 0) return;
  // Swap out first: a hook may instantiate, which opens and closes a scope of its own.
  std::vector<Behaviour*> waking;
  waking.swap(wakeQueue_);
  for (Behaviour* b : waking) Activate(b);
}

// ---- the frame ----------------------------------------------------------------------------

// A holding system gets the frame; the others hear when a hold begins or ends.
bool World::UpdateHold(float realDeltaTime) {
  // If several systems hold at once, the last in creation order gets the frame.
  System* holder = nullptr;
  for (auto& [type, sys] : systems_)
    if (sys->HoldsApp()) holder = sys.get();
  // OnHold is sent on a change only. When a hold ends, the systems hear it here and Step then
  // carries on with a normal frame.
  if ((holder != nullptr) != held_) {
    held_ = holder != nullptr;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnHold(held_);
  }
  if (!holder) return false;
  holder->HeldFrame(realDeltaTime);
  RenderSystems();
  return true;
}

void World::Step(float realDeltaTime) {
  if (UpdateHold(realDeltaTime)) return;
  Time::unscaledDeltaTime = realDeltaTime;
  Time::unscaledTime += realDeltaTime;
  realClock += realDeltaTime;
  // With a maximum of 0.1 and a timeScale of 0.5, a frame of 0.3 seconds moves game time by 0.05,
  // while the unscaled clocks above move by the full 0.3.
  float dt = std::min(realDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
  Time::deltaTime = dt;
  Time::time += dt;
  gameClock += dt;
  ++Time::frameCount;

  RunFixedSteps();
  // Index loops over systems: a hook may create a system on first use, which grows the list.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->ReadInput();
  RunStarts();

  // Marks are read just before each call, so something destroyed by an earlier Update in this pass
  // gets no Update of its own.
  updates_.ForEach([](Behaviour* b) {
    if (Runs(b) && !b->pendingDestroy_) b->Update();
  });
  RunDelayedCalls();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->AfterUpdate();
  lates_.ForEach([](Behaviour* b) {
    if (Runs(b) && !b->pendingDestroy_) b->LateUpdate();
  });

  RenderSystems();
  RunDestroys();
  AdvanceSceneLoads();
}

void World::RenderSystems() {
  // In order; the sorted list is rebuilt only when a system was added.
  if (renderList_.size() != systems_.size()) {
    // Comparing sizes is enough because systems are only ever appended while the world lives. The
    // stable sort keeps creation order among equal render orders.
    renderList_.clear();
    for (auto& [type, sys] : systems_) renderList_.push_back(sys.get());
    std::stable_sort(renderList_.begin(), renderList_.end(),
                     [](System* a, System* b) { return a->renderOrder() < b->renderOrder(); });
  }
  // A system first created inside a Render isn't in renderList_ yet; it is drawn from the next
  // frame on.
  for (std::size_t i = 0, n = renderList_.size(); i < n; ++i) renderList_[i]->Render();
}

void World::RunFixedSteps() {
  const float dt = Time::deltaTime;
  // Unused time carries over. With a fixed step of 0.02 and frames of 0.05, the first frame runs
  // two steps and keeps 0.01, the next runs three and keeps nothing.
  fixedAccumulator_ += dt;
  // The small slack keeps a frame time equal to the fixed step at exactly one step.
  while (Time::fixedDeltaTime > 0.0f && fixedAccumulator_ + 1e-6 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    // Code that reads Time::deltaTime inside a fixed step must see the step's length; the frame's
    // value is put back after each step.
    Time::deltaTime = Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    fixeds_.ForEach([](Behaviour* b) {
      if (Runs(b) && !b->pendingDestroy_) b->FixedUpdate();
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(Time::fixedDeltaTime);
    Time::inFixedTimeStep = false;
    Time::deltaTime = dt;
  }
}

void World::RunStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {  // may grow while we run
    Behaviour* b = startQueue_[i];
    // Cleared even when the entry is skipped below, so a behaviour that was switched off in the
    // meantime can queue again when it is next activated.
    b->startQueued_ = false;
    if (b->dead_ || b->started_ || !b->activeAndEnabled_ || b->pendingDestroy_) continue;
    // Set before the call, so switching the behaviour off and on inside Start doesn't queue a
    // second Start.
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

// ---- delayed calls ------------------------------------------------------------------------

void World::ScheduleInvoke(Behaviour* b, int methodIndex, float delay, float repeat) {
  // A negative delay counts as none. The shared lifetime lets the entry outlast its behaviour and
  // still tell that it is gone.
  invokes_.push_back({gameClock + std::max(0.0f, delay), invokeSeq_++, b, b->lifetime(), methodIndex, repeat});
  std::push_heap(invokes_.begin(), invokes_.end(), InvokeLater<PendingInvoke, PendingInvoke>);
}

void World::CancelInvokes(const Behaviour* b, int methodIndex) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) {
    // Comparing the pointer alone isn't enough: a new behaviour may sit at the address of a freed
    // one, and the lifetime tells their entries apart.
    return p.target == b && p.life->alive && (methodIndex < 0 || p.method == methodIndex);
  });
  // Erasing from the middle breaks the heap order, which the next push or pop relies on.
  std::make_heap(invokes_.begin(), invokes_.end(), InvokeLater<PendingInvoke, PendingInvoke>);
}

bool World::HasInvoke(const Behaviour* b, int methodIndex) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
    return p.target == b && p.life->alive && p.method == methodIndex;
  });
}

void World::ScheduleRealtime(const Object* owner, float seconds, std::function<void()> fn) {
  realtime_.push_back({realClock + std::max(0.0f, seconds), owner->lifetime(), std::move(fn)});
}

void World::RunDelayedCalls() {
  // Calls scheduled while this runs wait for the next frame, even with no delay.
  const std::uint64_t seqLimit = invokeSeq_;
  while (!invokes_.empty() && invokes_.front().due <= gameClock + 1e-9 && invokes_.front().seq < seqLimit) {
    std::pop_heap(invokes_.begin(), invokes_.end(), InvokeLater<PendingInvoke, PendingInvoke>);
    // Taken out before it runs, since the method may schedule or cancel calls and so move the
    // elements of invokes_.
    PendingInvoke call = std::move(invokes_.back());
    invokes_.pop_back();
    // The lifetime is asked first; once it has expired, target may point to freed memory.
    if (!call.life->alive || call.target->dead_) continue;
    if (call.repeat > 0.0f) {
      // Counted from the due time, not from now, so lateness doesn't add up: due at 1.00,
      // repeating every 0.5 and run at 1.02, it is next due at 1.50. It is queued before the
      // method runs, so the method can cancel its own repeat.
      invokes_.push_back({call.due + call.repeat, invokeSeq_++, call.target, call.life, call.method, call.repeat});
      std::push_heap(invokes_.begin(), invokes_.end(), InvokeLater<PendingInvoke, PendingInvoke>);
    }
    call.target->methods_[static_cast<std::size_t>(call.method)].second();
  }

  if (realtime_.empty()) return;
  // Due waits are moved out before any runs, because a callback may add new ones to realtime_.
  // Each lifetime is checked right before its call, as an earlier callback may have ended the
  // owner.
  std::vector<RealtimeWait> due;
  std::erase_if(realtime_, [&](RealtimeWait& w) {
    if (w.due > realClock + 1e-9) return false;
    due.push_back(std::move(w));
    return true;
  });
  for (auto& w : due)
    if (w.life->alive) w.fn();
}

// ---- destruction --------------------------------------------------------------------------

void World::MarkDestroy(GameObject* go) {
  // The whole subtree is marked at once, so children stop getting frame hooks immediately, and a
  // later Destroy on one of them does nothing.
  go->pendingDestroy_ = true;
  for (Transform* c : go->transform_.children()) MarkDestroy(c->gameObject());
}

void World::Destroy(GameObject* go) {
  if (!go || go->pendingDestroy_ || go->dead_) return;
  MarkDestroy(go);
  destroyQueue_.push_back(go);
}

void World::Destroy(Behaviour* b) {
  if (!b || b->pendingDestroy_ || b->dead_) return;
  // Only this behaviour is marked. It stays active until RunDestroys, which calls OnDisable and
  // OnDestroy.
  b->pendingDestroy_ = true;
  destroyBehaviourQueue_.push_back(b);
}

void World::CollectDestroy(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform_.children()) CollectDestroy(c->gameObject(), out);
}

void World::KillObjects(const std::vector<GameObject*>& gos) {
  // Everything is switched off first, then told it is destroyed, parents before children.
  for (GameObject* g : gos)
    for (std::size_t i = 0; i < g->behaviours_.size(); ++i) Deactivate(g->behaviours_[i].get());
  for (GameObject* g : gos)
    for (std::size_t i = 0; i < g->behaviours_.size(); ++i) {
      Behaviour* b = g->behaviours_[i].get();
      // A behaviour that never woke gets no OnDestroy.
      if (b->awake_ && !b->dead_) b->OnDestroy();
    }
  // Deaths are recorded only after every hook has run, so an OnDestroy can still use the other
  // objects of the subtree. The memory stays until Purge.
  for (GameObject* g : gos) {
    g->dead_ = true;
    g->Expire();
    for (auto& b : g->behaviours_) {
      b->dead_ = true;
      b->Expire();
    }
  }
  purgeNeeded_ = true;
}

void World::DestroyImmediate(GameObject* go) {
  if (!go || go->dead_) return;
  std::vector<GameObject*> subtree;
  CollectDestroy(go, subtree);
  // Marked before the hooks run, so a Destroy call from one of them on this subtree queues
  // nothing.
  for (GameObject* g : subtree) g->pendingDestroy_ = true;
  KillObjects(subtree);
  go->transform_.DetachFromParent();
}

void World::RunDestroys() {
  while (!destroyQueue_.empty() || !destroyBehaviourQueue_.empty()) {  // OnDestroy may destroy more
    std::vector<GameObject*> gos;
    // Swapped out because hooks may queue more; the outer loop picks those up in this same frame.
    gos.swap(destroyQueue_);
    for (GameObject* go : gos) DestroyImmediate(go);
    std::vector<Behaviour*> bs;
    bs.swap(destroyBehaviourQueue_);
    for (Behaviour* b : bs) {
      // Its object may have been destroyed just above, hooks included. Reading the flag is fine
      // since nothing is freed before Purge.
      if (b->dead_) continue;
      Deactivate(b);
      if (b->awake_) b->OnDestroy();
      b->dead_ = true;
      b->Expire();
      purgeNeeded_ = true;
    }
  }
  Purge();
}

void World::Purge() {
  if (!purgeNeeded_) return;
  purgeNeeded_ = false;
  auto dead = [](Behaviour* b) { return b->dead_; };
  // Lists of plain pointers are swept before the owners free the memory, since the tests read
  // dead_ through those pointers. Delayed calls aren't swept: their lifetimes make them lapse.
  std::erase_if(behaviours_, dead);
  updates_.Purge(&Behaviour::updateIndex_);
  lates_.Purge(&Behaviour::lateIndex_);
  fixeds_.Purge(&Behaviour::fixedIndex_);
  std::erase_if(startQueue_, dead);
  std::erase_if(wakeQueue_, dead);
  std::erase_if(destroyBehaviourQueue_, dead);
  std::erase_if(destroyQueue_, [](GameObject* g) { return g->dead_; });
  for (auto& go : objects_)
    if (!go->dead_) std::erase_if(go->behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->dead_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->dead_; });
}

void World::DontDestroyOnLoad(GameObject* go) {
  // The mark goes on the root because UnloadScene looks at roots only; the whole tree survives
  // with it.
  if (go) go->transform_.root()->gameObject()->persistent_ = true;
}

// ---- scenes -------------------------------------------------------------------------------

void World::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  // There is one slot, so a new request takes the place of one still under way.
  asyncLoad_ = std::make_shared<AsyncOperation>();
  asyncLoad_->buildIndex = buildIndex;
  return asyncLoad_;
}

void World::AdvanceSceneLoads() {
  if (asyncLoad_) {
    // Our scenes are built by code, so "loading" is a short, fixed ramp to 0.9; the
    // scene is built when activation is allowed.
    AsyncOperation& op = *asyncLoad_;
    if (op.progress < 0.9f) {
      // Three frames give 0.3, 0.6 and 0.9, and the fourth can activate at the earliest. The min
      // keeps the last sum at exactly 0.9 despite rounding.
      op.progress = std::min(0.9f, op.progress + 0.3f);
    } else if (op.allowSceneActivation) {
      pendingScene_ = op.buildIndex;
      op.progress = 1.0f;
      op.isDone = true;
      asyncLoad_.reset();
    }
  }
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    // Cleared before loading, so a LoadScene call made by the builder or an Awake is kept for the
    // next frame.
    pendingScene_ = -1;
    LoadSceneNow(index);
  }
}

void World::UnloadScene() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnSceneUnloading();
  std::vector<Transform*> roots = roots_;
  for (Transform* t : roots) {
    GameObject* go = t->gameObject();
    if (!go->persistent_ && !go->dead_) DestroyImmediate(go);
  }
  // The old scene's memory is released here, before the new one is built.
  Purge();
}

void World::LoadSceneNow(int buildIndex) {
  // Looked up before anything is unloaded: an unknown index logs an error and leaves the current
  // scene as it is.
  const SceneManager::Builder* build = SceneManager::GetBuilder(buildIndex);
  if (!build) {
    Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex));
    return;
  }
  UnloadScene();
  // Set before the build, so the builder and the Awakes run by EndBuild already read the new
  // index.
  activeScene_ = buildIndex;
  BeginBuild();
  (*build)();
  EndBuild();
}

}  // namespace eng
