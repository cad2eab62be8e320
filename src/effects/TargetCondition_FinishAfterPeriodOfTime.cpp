/*
 * Counts work in physics steps and raises event_TargetDone on the unit after the timer reaches
 * periodOfTime; with a period of 0 the first unit already finishes.
 */
#include "effects/TargetCondition_FinishAfterPeriodOfTime.h"

#include "effects/EffectsSetup.h"

namespace game {

void TargetCondition_FinishAfterPeriodOfTime::Start() {
  if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter) EffectsSetupError(this, kTimedTargetTriggerError);
}

void TargetCondition_FinishAfterPeriodOfTime::TargetCondition() {
  if (run_.done) return;
  if (run_.timer < periodOfTime) {
    run_.timer += PhysicsStepLength();
    return;
  }
  run_.done = true;
  event_TargetDone.Invoke();
}

}  // namespace game
