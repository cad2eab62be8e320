// Runs a task once after a delay, as a routine on a scene component: the
// task dies with the component (a scene change cancels it).
#pragma once

#include <functional>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Timer {
 public:
  using delegat = std::function<void()>;
  template <class T>
  using delegatT = std::function<void(T)>;

  /// What the timer keeps across scene loads (one per engine: SharedState).
  struct Shared {
    eng::Ref<eng::Component> behaviour;
  };
  /// The component on which the last task was scheduled.
  static eng::Ref<eng::Component>& behaviour() { return SharedPart<Shared>().behaviour; }

  /// Waits `delay` seconds on `_behaviour`, then calls `task`. Nothing runs
  /// if the component is destroyed or its object deactivated first.
  static void Schedule(eng::Component* _behaviour, float delay, delegat task);

  template <class T>
  static void Schedule(eng::Component* _behaviour, float delay, delegatT<T> task, T param) {
    Schedule(_behaviour, delay, [task = std::move(task), param = std::move(param)] { task(param); });
  }

 private:
  static eng::Routine Execute(delegat task, float delay);
};

}  // namespace game
