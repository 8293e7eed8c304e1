// Turning queued input events into the state of one frame.
#include "platform/input/Input.h"

#include <algorithm>

namespace eng {

// Replays the queued events in order into held state, which lasts across frames, and down and up
// flags, which are reset on each call. A press and release in one batch set both buttonDown and
// buttonUp and leave buttonHeld false; presses_ keeps their order and positions.
void InputSystem::ReadInput() {
  if (onRead) onRead(queue_);
  buttonDown = buttonUp = false;
  presses_.clear();
  std::fill(std::begin(keyDown), std::end(keyDown), false);
  for (const InputEvent& e : queue_) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        pointer = e.position;
        if (!buttonHeld) {
          buttonDown = true;
          presses_.push_back({true, e.position});
        }
        buttonHeld = true;
        break;
      case InputEvent::Type::PointerUp:
        pointer = e.position;
        if (buttonHeld) {
          buttonUp = true;
          presses_.push_back({false, e.position});
        }
        buttonHeld = false;
        break;
      case InputEvent::Type::PointerMove:
        pointer = e.position;
        break;
      case InputEvent::Type::KeyDown:
        // Repeated KeyDown events for a key already held don't count as new presses.
        if (!keyHeld[static_cast<int>(e.key)]) keyDown[static_cast<int>(e.key)] = true;
        keyHeld[static_cast<int>(e.key)] = true;
        break;
      case InputEvent::Type::KeyUp:
        keyHeld[static_cast<int>(e.key)] = false;
        break;
    }
  }
  queue_.clear();
}

// When a hold ends, forgets everything held without reporting a release, so buttonUp stays false.
void InputSystem::OnHold(bool held) {
  if (held) return;
  buttonDown = buttonUp = buttonHeld = false;
  std::fill(std::begin(keyDown), std::end(keyDown), false);
  std::fill(std::begin(keyHeld), std::end(keyHeld), false);
}

}  // namespace eng
