// What the platform around the game tells it besides SDL's own events. A page has touches of
// its own, a canvas whose pixel size it chooses, and a WebGL context it can lose and get back;
// a desktop window has none of these, and its HostEvents does nothing.
#pragma once

#include <memory>

namespace eng {

class GLContext;
class InputSystem;

class HostEvents {
 public:
  explicit HostEvents(GLContext& ctx);
  ~HostEvents();
  HostEvents(const HostEvents&) = delete;
  HostEvents& operator=(const HostEvents&) = delete;

  // Hands what arrived since the last frame to input, and answers a resized canvas or a
  // context given back, before the frame is drawn.
  void Pump(InputSystem& input);
  // False while there is nothing to draw with (the context is lost): the app holds its frames.
  bool canDraw() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace eng
