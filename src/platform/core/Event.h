// Events with listeners bound in the scene (kept) and listeners added at run time (removable).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // A listener wired when the scene is built; RemoveAllListeners leaves it in place.
  void AddPersistentListener(Fn fn) { listeners_.push_back({std::move(fn), true}); }
  void AddListener(Fn fn) { listeners_.push_back({std::move(fn), false}); }
  // Removes every run-time listener; the scene-bound ones stay.
  void RemoveAllListeners() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.persistent; });
  }
  // Listeners added or removed by a listener take effect from the next Invoke.
  void Invoke(Args... args) {
    std::vector<Listener> snapshot = listeners_;
    for (auto& l : snapshot) l.fn(args...);
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  int runtimeListenerCount() const {
    int n = 0;
    for (auto& l : listeners_) n += l.persistent ? 0 : 1;
    return n;
  }

 private:
  struct Listener {
    Fn fn;
    bool persistent;
  };
  std::vector<Listener> listeners_;
};

}  // namespace eng
