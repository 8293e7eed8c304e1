// Delivery of pointer events to handlers.
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace eng {
namespace {

template <class Handler>
bool HasHandler(GameObject* go) {
  for (const auto& b : go->behaviours())
    if (b->isActiveAndEnabled() && dynamic_cast<Handler*>(b.get())) return true;
  return false;
}

// The object from go up through its parents that handles the event, or null.
template <class Handler>
GameObject* HandlerObject(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every handler on the object; a handler may switch the object off or destroy it.
template <class Handler, class Fn>
void Send(GameObject* go, Fn fn) {
  if (!go) return;
  Ref<GameObject> keep(go);
  std::vector<Behaviour*> targets;
  for (const auto& b : go->behaviours())
    if (b->isActiveAndEnabled() && dynamic_cast<Handler*>(b.get())) targets.push_back(b.get());
  for (Behaviour* b : targets) {
    if (!keep || !b->alive() || !b->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<Handler*>(b));
  }
}

}  // namespace

EventSystem::EventSystem() {
  // The pointer must be read before we ask where it is: systems read input in the order
  // they were made, so make sure the input system comes first.
  World::Current().GetSystem<InputSystem>();
}

EventSystem* EventSystem::current() { return World::HasCurrent() ? &World::Current().GetSystem<EventSystem>() : nullptr; }

bool EventSystem::IsPointerOverGameObject() {
  if (!World::HasCurrent()) return false;
  World& w = World::Current();
  UISystem* ui = w.FindSystem<UISystem>();
  if (!ui) return false;
  return ui->Raycast(w.GetSystem<InputSystem>().pointer) != nullptr;
}

void EventSystem::OnSceneUnloading() { press_ = nullptr; }

void EventSystem::ReadInput() {
  World& w = World::Current();
  InputSystem& in = w.GetSystem<InputSystem>();
  if (!in.buttonDown && !in.buttonUp) return;
  UISystem* ui = w.FindSystem<UISystem>();
  if (!ui) return;

  PointerEventData e;
  e.position = in.pointer;
  if (in.buttonDown) {
    GameObject* hit = ui->Raycast(in.pointer);
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    press_ = press ? press : clickTarget;
    pressPosition_ = in.pointer;
    e.pressPosition = pressPosition_;
    e.pointerCurrentRaycast = hit;
    e.pointerPress = press_.get();
    e.eligibleForClick = true;
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  }
  if (in.buttonUp) {
    Ref<GameObject> pressed = press_;
    press_ = nullptr;
    if (!pressed) return;
    GameObject* hit = ui->Raycast(in.pointer);
    e.pressPosition = pressPosition_;
    e.pointerCurrentRaycast = hit;
    e.pointerPress = pressed;
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over the very object that took the press.
    if (pressed && HandlerObject<IPointerClickHandler>(hit) == pressed.get()) {
      e.eligibleForClick = true;
      Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
  }
}

}  // namespace eng
