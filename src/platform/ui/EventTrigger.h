// Press and release reactions for any UI object (a hold-to-scroll arrow, a
// button that acts while held): raises onPointerDown when a press lands on
// the object (or a child without a nearer handler) and onPointerUp when that
// press ends, wherever the pointer is then. An object switched off while
// pressed raises onPointerUp, so nothing stays held.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"

namespace eng {

class EventTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  EventTrigger() = default;
  EventTrigger(const EventTrigger&) = default;

  Event onPointerDown;
  Event onPointerUp;
  bool pressed() const { return run_.pressed; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

 private:
  struct Run {
    bool pressed = false;
  };
  RunState<Run> run_;
};

}  // namespace eng
