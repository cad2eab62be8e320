// A scene-side listener of an event channel (game::Event): it is in the
// channel's list exactly while it is active, and raising it raises its
// response event (authored reactions first, then the ones code added).
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class Event;

class EventListener : public eng::Component {
 public:
  EventListener() = default;
  /// AddComponent<EventListener>(channel): joins `channel` as it is enabled.
  /// (AddComponent enables at once, so a channel set afterwards is joined
  /// only at the next activation.)
  explicit EventListener(std::shared_ptr<Event> channel) : attachedTo(std::move(channel)) {}
  EventListener(const EventListener&) = default;

  /// Authored: the channel to join (may be empty: the listener can still be
  /// raised directly).
  std::shared_ptr<Event> attachedTo;
  /// Authored: the response.
  eng::Event listener;

  /// Joins attachedTo's list at its end.
  void OnEnable() override;
  /// Leaves attachedTo's list (its first entry).
  void OnDisable() override;
  /// Raises the response.
  void Invoke() { listener.Invoke(); }
  /// Adds a run-time action to the response.
  void AddAction(std::function<void()> action) { listener.AddListener(std::move(action)); }
};

}  // namespace game
