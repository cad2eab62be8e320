/*
 * Reads the step from eng::Time here, so the class header needs no time include.
 */
#include "effects/TargetConditionBase.h"

#include "platform/core/Time.h"

namespace game {

float TargetConditionBase::PhysicsStepLength() { return eng::Time::fixedDeltaTime(); }

}  // namespace game
