#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace eng {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine), lastNanos_(engine.timeNanos()) {
  hook_ = engine_.AddHook(EnginePhase::Animation, [this] { Step(); });
}

AnimatorSystem::~AnimatorSystem() { engine_.RemoveHook(hook_); }

void AnimatorSystem::Step() {
  // Animators may enable, disable or destroy others while they run.
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.IsValid(); });
  auto snapshot = animators_;
  // The frame time in exact nanoseconds (deltaTime is a rounded float).
  int64_t nanos = engine_.timeNanos() - lastNanos_;
  lastNanos_ = engine_.timeNanos();
  for (auto& r : snapshot)
    if (auto* a = r.Get())
      if (a->isActiveAndEnabled()) a->Tick(nanos);
}

void AnimatorSystem::Register(Animator& a) {
  for (auto& r : animators_)
    if (r.Get() == &a) return;
  animators_.emplace_back(&a);
}

void AnimatorSystem::Unregister(Animator& a) {
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.Get() == &a || !r.IsValid(); });
}

}  // namespace eng
