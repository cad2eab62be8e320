/*
 * Measures the work of one visit and turns it into a result when the visit ends. TargetCondition
 * moves tgd from under done to good to over done, and TargetEffects_Stop raises the matching event
 * and clears the run for the next visit.
 */
#include "effects/TargetCondition_RightAmountOfTime.h"

#include "effects/EffectsSetup.h"
#include "effects/TargetCondition_FinishAfterPeriodOfTime.h"

namespace game {

void TargetCondition_RightAmountOfTime::Start() {
  run_.timer = 0;
  run_.tgd = ETargetDoneGood::UnderDone;
  if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter) EffectsSetupError(this, kTimedTargetTriggerError);
}

void TargetCondition_RightAmountOfTime::TargetCondition() {
  run_.timer += PhysicsStepLength();
  if (run_.timer < maxTime) {
    // A timer of exactly minTime is still under done, while exactly maxTime is over; a step that
    // jumps the whole window goes straight to over done.
    if (run_.timer > minTime && !run_.goodDone) {
      run_.tgd = ETargetDoneGood::DoneGood;
      run_.goodDone = true;
      event_BecameGoodDone.Invoke();
    }
  } else if (!run_.overDone) {
    run_.tgd = ETargetDoneGood::OverDone;
    run_.overDone = true;
    event_BecameOverDone.Invoke();
  }
}

void TargetCondition_RightAmountOfTime::TargetEffects_Stop() {
  // The result is read before the reset, and the reset happens after the
  // listeners ran (they may look at the result).
  const ETargetDoneGood result = run_.tgd;
  if (result == ETargetDoneGood::OverDone)
    event_TargetFail.Invoke();
  else if (result == ETargetDoneGood::DoneGood)
    event_TargetDone.Invoke();
  run_.timer = 0;
  run_.tgd = ETargetDoneGood::UnderDone;
  run_.goodDone = false;
  run_.overDone = false;
}

}  // namespace game
