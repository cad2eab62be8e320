// A target area of the effects kit: an object with a 2D trigger collider and
// one target condition. The condition decides, each time a tool item works
// the target, whether it is done, and raises the target's events.
#pragma once

#include "effects/EEffectTriggerEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class TargetConditionBase : public eng::Component {
 public:
  TargetConditionBase() = default;
  TargetConditionBase(const TargetConditionBase&) = default;

  /// Authored: a done target adds 1 to the item's count of done targets.
  bool countTarget = true;
  /// Authored: how an item works this target.
  EEffectTriggerEnum effectTriggerEnum = EEffectTriggerEnum::OnTriggerEnter;
  /// The target is done. The item connected to the target listens to it.
  eng::Event event_TargetDone;

  /// One unit of work by the item.
  virtual void TargetCondition() = 0;
  /// Nothing, in every condition (the kit never calls it).
  virtual void TargetEffects_Start() = 0;
  /// The item left the target.
  virtual void TargetEffects_Stop() = 0;

 protected:
  /// The length of one physics step in seconds (the engine's fixed step).
  static float PhysicsStepLength();
};

}  // namespace game
