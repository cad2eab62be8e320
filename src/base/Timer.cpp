/*
 * Moves the task into a coroutine that outlives the call; a null component is recorded but runs
 * nothing.
 */
#include "base/Timer.h"

namespace game {

void Timer::Schedule(eng::Component* _behaviour, float delay, delegat task) {
  behaviour() = _behaviour;
  if (_behaviour) _behaviour->StartCoroutine(Execute(std::move(task), delay));
}

eng::Routine Timer::Execute(delegat task, float delay) {
  co_await eng::Wait(delay);
  if (task) task();
}

}  // namespace game
