/*
 * Raises onPointerUp once per press: the flag is cleared before the event goes out, so a listener
 * that disables the object causes no second one.
 */
#include "platform/ui/EventTrigger.h"

namespace eng {

void EventTrigger::OnPointerDown(PointerEventData&) {
  run_.pressed = true;
  onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData&) {
  if (!run_.pressed) return;
  run_.pressed = false;
  onPointerUp.Invoke();
}

void EventTrigger::OnDisable() {
  if (!run_.pressed) return;
  run_.pressed = false;
  onPointerUp.Invoke();
}

}  // namespace eng
