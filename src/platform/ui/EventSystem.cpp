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
    if (b->isActiveAndEnabled() && As<Handler>(b.get())) return true;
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
    if (b->isActiveAndEnabled() && As<Handler>(b.get())) targets.push_back(b.get());
  for (Behaviour* b : targets) {
    if (!keep || !b->alive() || !b->isActiveAndEnabled()) continue;
    fn(*As<Handler>(b));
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
  const InputSystem& in = w.GetSystem<InputSystem>();
  // In the frame of a press the answer is where that press landed, as the UI saw it before any
  // handler ran: a tap whose click closed a screen was still a tap on that screen.
  if (EventSystem* es = w.FindSystem<EventSystem>(); es && in.buttonDown) return es->pressOverUI_;
  return ui->Raycast(in.pointer) != nullptr;
}

void EventSystem::OnSceneUnloading() { press_ = nullptr; }

void EventSystem::ReadInput() {
  World& w = World::Current();
  const InputSystem& in = w.GetSystem<InputSystem>();
  pressOverUI_ = false;
  if (in.pointerChanges().empty()) return;
  UISystem* ui = w.FindSystem<UISystem>();
  if (!ui) return;
  // Each press and release where it happened, in order: a tap that went down and up between
  // two frames is delivered to the element it pressed like a slow one.
  for (const InputSystem::PointerChange& change : in.pointerChanges()) {
    if (change.down) Press(*ui, change.position);
    else Release(*ui, change.position);
  }
}

void EventSystem::Press(UISystem& ui, Vector2 at) {
  GameObject* hit = ui.Raycast(at);
  pressOverUI_ = hit != nullptr;
  GameObject* press = HandlerObject<IPointerDownHandler>(hit);
  GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
  press_ = press ? press : clickTarget;
  pressPosition_ = at;
  PointerEventData e;
  e.position = at;
  e.pressPosition = at;
  e.pointerCurrentRaycast = hit;
  e.pointerPress = press_.get();
  e.eligibleForClick = true;
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Release(UISystem& ui, Vector2 at) {
  Ref<GameObject> pressed = press_;
  press_ = nullptr;
  if (!pressed) return;
  GameObject* hit = ui.Raycast(at);
  PointerEventData e;
  e.position = at;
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

}  // namespace eng
