// The primary pointer (mouse button 0 or the first touch) and keys, read once per frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Vector.h"

namespace eng {

enum class KeyCode {
  None, Space, Return, Escape, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// One thing that happened to the pointer or the keyboard. Positions are screen pixels with
// the origin at the bottom left, as gameplay and the UI expect.
struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  Vector2 position;
  KeyCode key = KeyCode::None;
};

// Collects events between frames and turns them into this frame's state when the frame
// loop reads input. Window events, the test harness and the autopilot all feed it.
class InputSystem : public System {
 public:
  InputSystem() { presses_.reserve(8); }
  void Push(const InputEvent& e) {
    if (!ignoreLive) queue_.push_back(e);
  }
  void ReadInput() override;
  // A finger on the screen when another screen took over, or lifted behind it, is not the
  // game's: the pointer starts up again when the game comes back.
  void OnHold(bool held) override;
  // Hands the queued events to fn and drops them: the holder of the app takes the input
  // the game does not get.
  template <class Fn>
  void TakeQueued(Fn fn) {
    if (onRead) onRead(queue_);
    for (const InputEvent& e : queue_) fn(e);
    queue_.clear();
  }

  // Replays: while ignoreLive is set, what the window, the autopilot or anyone else pushes is
  // dropped, and only what Feed hands in is read.
  bool ignoreLive = false;
  void Feed(const std::vector<InputEvent>& events) { queue_.insert(queue_.end(), events.begin(), events.end()); }
  // Recording: sees every frame's events in the order they are read, before they are, by
  // the game or by the holder of the app.
  std::function<void(const std::vector<InputEvent>&)> onRead;

  // A press or release of the pointer in this frame, where it happened.
  struct PointerChange {
    bool down = false;
    Vector2 position;
  };
  // This frame's presses and releases in order. A quick tap can go down and up between two
  // frames: the UI must see both, each where it was, not just the frame's end state.
  const std::vector<PointerChange>& pointerChanges() const { return presses_; }

  bool buttonDown = false, buttonUp = false, buttonHeld = false;
  Vector2 pointer;
  bool keyDown[static_cast<int>(KeyCode::Count)] = {};
  bool keyHeld[static_cast<int>(KeyCode::Count)] = {};

 private:
  std::vector<InputEvent> queue_;
  std::vector<PointerChange> presses_;
};

class Input {
 public:
  static InputSystem& system() { return World::Current().GetSystem<InputSystem>(); }

  // Only button 0 exists: the primary pointer.
  static bool GetMouseButtonDown(int button) { return button == 0 && system().buttonDown; }
  static bool GetMouseButtonUp(int button) { return button == 0 && system().buttonUp; }
  static bool GetMouseButton(int button) { return button == 0 && system().buttonHeld; }
  static Vector3 mousePosition() { return system().pointer; }
  static bool GetKeyDown(KeyCode k) { return system().keyDown[static_cast<int>(k)]; }
  static bool GetKey(KeyCode k) { return system().keyHeld[static_cast<int>(k)]; }
  static int touchCount() { return system().buttonHeld ? 1 : 0; }

  // Feeding input, for the window, tests and the autopilot.
  static void PointerDown(Vector2 p) { system().Push({InputEvent::Type::PointerDown, p, KeyCode::None}); }
  static void PointerUp(Vector2 p) { system().Push({InputEvent::Type::PointerUp, p, KeyCode::None}); }
  static void PointerMove(Vector2 p) { system().Push({InputEvent::Type::PointerMove, p, KeyCode::None}); }
  static void KeyDown(KeyCode k) { system().Push({InputEvent::Type::KeyDown, {}, k}); }
  static void KeyUp(KeyCode k) { system().Push({InputEvent::Type::KeyUp, {}, k}); }
};

}  // namespace eng
