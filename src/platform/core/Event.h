// Events: an authored list of reactions plus reactions added by code.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace eng {

/// A list of actions invoked in order: first the authored ones (set up by
/// scene builders), then the ones added at run time. RemoveAllListeners()
/// removes only the run-time actions; the authored reactions stay.
template <class... Args>
class EventT {
 public:
  using Action = std::function<void(Args...)>;
  using ListenerId = int;

  /// Adds a reaction that belongs to the scene's wiring.
  void AddAuthoredListener(Action action) { authored_.push_back({nextId_++, std::move(action)}); }
  /// Adds a run-time reaction; returns an id for RemoveListener.
  ListenerId AddListener(Action action) {
    runtime_.push_back({nextId_, std::move(action)});
    return nextId_++;
  }
  /// Adds a run-time reaction of `receiver` (a component or a game object):
  /// it runs as action(*receiver, args...) while the receiver exists, and
  /// never after it is destroyed.
  template <class R, class F>
  ListenerId AddListener(R* receiver, F action) {
    return AddListener(Action(BoundTo(receiver, std::move(action))));
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
  }
  /// Removes every run-time reaction; authored ones stay.
  void RemoveAllListeners() { runtime_.clear(); }
  void RemoveAuthoredListeners() { authored_.clear(); }
  int RuntimeListenerCount() const { return static_cast<int>(runtime_.size()); }
  int AuthoredListenerCount() const { return static_cast<int>(authored_.size()); }

  /// Runs authored then run-time reactions. Reactions may change the lists
  /// while the event runs; the ones present when Invoke began all run.
  void Invoke(Args... args) const {
    auto snapshot = authored_;
    snapshot.insert(snapshot.end(), runtime_.begin(), runtime_.end());
    for (auto& e : snapshot)
      if (e.action) e.action(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Action action;
  };
  std::vector<Entry> authored_;
  std::vector<Entry> runtime_;
  ListenerId nextId_ = 1;
};

using Event = EventT<>;

}  // namespace eng
