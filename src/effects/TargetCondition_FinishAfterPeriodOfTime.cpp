/*
 * Counts physics steps as worked time, then raises the done event once.
 */
#include "effects/TargetCondition_FinishAfterPeriodOfTime.h"

#include "effects/EffectsSetup.h"

namespace game {

void TargetCondition_FinishAfterPeriodOfTime::Start() {
  if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter) EffectsSetupError(this, kTimedTargetTriggerError);
}

void TargetCondition_FinishAfterPeriodOfTime::TargetCondition() {
  if (targetDone) return;
  // With periodOfTime 0.05 and a 0.02 step, three units reach 0.06 and the fourth finishes.
  if (timer < periodOfTime) {
    timer += PhysicsStepLength();
    return;
  }
  targetDone = true;
  event_TargetDone.Invoke();
}

}  // namespace game
