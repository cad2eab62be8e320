/*
 * Keeps the channel's listeners in joining order and raises them, skipping those that are gone.
 */
#include "shell/Event.h"

#include <algorithm>

#include "shell/EventListener.h"

namespace game {

void Event::Invoke() {
  // A response can enable or disable a listener, which edits the list; looping over the copy keeps
  // the iterators valid.
  const auto snapshot = listeners;
  for (const auto& l : snapshot)
    if (auto* listener = l.Get()) listener->Invoke();
}

void Event::InvokeOnlyOneListenerAt(int32_t index) {
  if (index < 0 || index >= Count()) return;
  if (auto* listener = listeners[static_cast<size_t>(index)].Get()) listener->Invoke();
}

void Event::AddListener(EventListener* listener) {
  if (listener) listeners.emplace_back(listener);
}

void Event::RemoveListener(int32_t index) {
  if (index < 0 || index >= Count()) return;
  listeners.erase(listeners.begin() + index);
}

void Event::RemoveListener(EventListener* listener) {
  // Compares live pointers, so a null argument matches the first entry whose listener no longer
  // exists.
  auto it = std::find_if(listeners.begin(), listeners.end(),
                         [listener](const eng::Ref<EventListener>& l) { return l.Get() == listener; });
  if (it != listeners.end()) listeners.erase(it);
}

}  // namespace game
