/*
 * Implements the part of a component that depends on its owner: lookups, the enable hooks and
 * routines. A component may have no owner, so the lookups return a fallback and the other calls do
 * nothing or refuse. Routines themselves are run by the Engine, with the component passed along as
 * their owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

// The members not listed take their in-class defaults, so the copy has no owner and no hooks
// recorded as called.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  // `enableCalled_` keeps OnEnable and OnDisable strictly paired. It is updated before the hook
  // runs, so a hook that calls SetEnabled itself sees the current state.
  if (enabled && awoken_ && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine not started: object '" + name() + "' is inactive");
    return {};
  }
  return Engine::Get().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (auto s = handle.Lock())
    if (s->owner == this) Engine::Get().StopRoutine(s);
}

void Component::StopAllCoroutines() {
  if (auto* e = Engine::Current()) e->StopRoutinesOf(this);
}

namespace {
// Takes the action by value, so the coroutine holds its own copy through the wait.
Routine InvokeAfter(std::function<void()> action, float seconds) {
  co_await Wait(seconds);
  action();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> action, float seconds) {
  return StartCoroutine(InvokeAfter(std::move(action), seconds));
}

}  // namespace eng
