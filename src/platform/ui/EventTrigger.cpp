#include "platform/ui/EventTrigger.h"

namespace eng {

void EventTrigger::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  onPointerUp.Invoke();
}

void EventTrigger::OnDisable() {
  if (!pressed_) return;
  pressed_ = false;
  onPointerUp.Invoke();
}

}  // namespace eng
