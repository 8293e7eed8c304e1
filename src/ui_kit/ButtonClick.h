// The press of a button: it shrinks while held and grows back when let go (in real time, so
// it works while the game is paused), pulses the haptics, and fires onClick on a click.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Vector.h"
#include "platform/ui/EventSystem.h"

class ButtonClick : public eng::Behaviour,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IPointerClickHandler {
 public:
  // Bound in the scene to what the button does.
  eng::Event<> onClick;
  bool animateUp = false;
  eng::Transform* tr = nullptr;
  eng::Vector3 currentScale{1, 1, 1};
  bool firstDown = false;
  bool startAnimate = false;

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnPointerClick(const eng::PointerEventData& e) override;
};
