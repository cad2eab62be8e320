// The per-engine animation service (Engine::Service<AnimatorSystem>()): it
// steps every enabled animator on an active object once per frame in the
// engine's Animation phase, in the order they were enabled. Animators
// register themselves when enabled; nothing else needs calling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ServiceTier.h"

namespace eng {

class Engine;
class Animator;

class AnimatorSystem {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Animation;
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem();
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  /// Steps every registered animator by the frame time (the hook calls this).
  void Step();
  size_t animatorCount() const { return animators_.size(); }

  // Used by Animator.
  void Register(Animator& a);
  void Unregister(Animator& a);

 private:
  Engine& engine_;
  int hook_ = 0;
  int64_t lastNanos_ = 0;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
