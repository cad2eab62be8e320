// An event channel held in a data asset: scene-side EventListeners join it
// while they are active, and raising it raises each listener's response in
// list order, so objects in different places react to one signal without
// knowing each other. Run-time state only; nothing of it is stored.
//
// Not to be confused with eng::Event (a list of actions, such as a button's
// onClick): this is the channel, shared by the assets' holders through
// std::shared_ptr.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace game {

class EventListener;

class Event {
 public:
  /// The listeners in the order they joined (one may be in it twice).
  /// Entries of listeners that no longer exist read as null and are skipped.
  std::vector<eng::Ref<EventListener>> listeners;

  /// Raises the response of every listener, in list order. The listeners
  /// present when it begins are raised, even if a response changes the list.
  void Invoke();
  /// Raises the listener at `index`; nothing when `index` is not a position
  /// of the list.
  void InvokeOnlyOneListenerAt(int32_t index);
  /// Appends `listener` (null is ignored).
  void AddListener(EventListener* listener);
  /// Removes the entry at `index`; nothing when it is not a position.
  void RemoveListener(int32_t index);
  /// Removes the first entry equal to `listener`, if any.
  void RemoveListener(EventListener* listener);
  void RemoveAllListeners() { listeners.clear(); }
  int32_t Count() const { return static_cast<int32_t>(listeners.size()); }
};

}  // namespace game
