#include "effects/TargetCondition_RightAmountOfTime.h"

#include "effects/EffectsSetup.h"
#include "effects/TargetCondition_FinishAfterPeriodOfTime.h"

namespace game {

void TargetCondition_RightAmountOfTime::Start() {
  timer = 0;
  tgd = ETargetDoneGood::UnderDone;
  if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter) EffectsSetupError(this, kTimedTargetTriggerError);
}

void TargetCondition_RightAmountOfTime::TargetCondition() {
  timer += PhysicsStepLength();
  if (timer < maxTime) {
    if (timer > minTime && !goodDoneFlag) {
      tgd = ETargetDoneGood::DoneGood;
      goodDoneFlag = true;
      event_BecameGoodDone.Invoke();
    }
  } else if (!overDoneFlag) {
    tgd = ETargetDoneGood::OverDone;
    overDoneFlag = true;
    event_BecameOverDone.Invoke();
  }
}

void TargetCondition_RightAmountOfTime::TargetEffects_Stop() {
  // The result is read before the reset, and the reset happens after the
  // listeners ran (they may look at the result).
  const ETargetDoneGood result = tgd;
  if (result == ETargetDoneGood::OverDone) event_TargetFail.Invoke();
  else if (result == ETargetDoneGood::DoneGood) event_TargetDone.Invoke();
  timer = 0;
  tgd = ETargetDoneGood::UnderDone;
  goodDoneFlag = false;
  overDoneFlag = false;
}

}  // namespace game
