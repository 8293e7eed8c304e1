// Pointer events for the UI: the pointer is ray-cast against the canvases' ray-cast
// targets, and down, up and click reach the behaviours that handle them.
//
// Down goes to the nearest object, from the hit object up through its parents, that has a
// down handler (or else a click handler). Up goes to that same pressed object wherever the
// pointer is then. Click follows up when the pointer is released over the object that was
// pressed. It runs in the frame's input phase, right after the pointer state is read, and
// takes the frame's presses and releases one by one where each happened, so a tap quicker
// than a frame reaches the element it pressed. In the frame of a press, every Update gets the
// same answer from IsPointerOverGameObject: where the press landed, before any handler ran.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Vector.h"

namespace eng {

class GameObject;
class UISystem;

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  GameObject* pointerPress = nullptr;           // the object that took the press
  GameObject* pointerCurrentRaycast = nullptr;  // the top-most object under the pointer
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class EventSystem : public System {
 public:
  EventSystem();

  void ReadInput() override;
  void OnSceneUnloading() override;

  static EventSystem* current();
  // Whether the pointer is over a ray-cast target of any canvas now.
  static bool IsPointerOverGameObject();

  GameObject* pressedObject() const { return press_.get(); }

 private:
  void Press(UISystem& ui, Vector2 at);
  void Release(UISystem& ui, Vector2 at);

  Ref<GameObject> press_;
  bool pressOverUI_ = false;  // the last press of this frame landed on the UI
  Vector2 pressPosition_;
};

}  // namespace eng
