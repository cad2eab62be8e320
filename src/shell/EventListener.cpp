/*
 * Ties membership in the channel to being enabled; without a channel neither step does anything.
 */
#include "shell/EventListener.h"

#include "shell/Event.h"

namespace game {

void EventListener::OnEnable() {
  if (attachedTo) attachedTo->AddListener(this);
}

void EventListener::OnDisable() {
  if (attachedTo) attachedTo->RemoveListener(this);
}

}  // namespace game
