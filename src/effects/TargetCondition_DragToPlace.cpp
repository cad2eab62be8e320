/*
 * Start overrides the authored trigger, and with no done flag every unit raises the event.
 */
#include "effects/TargetCondition_DragToPlace.h"

namespace game {

void TargetCondition_DragToPlace::Start() { effectTriggerEnum = EEffectTriggerEnum::OnTriggerEnter; }

void TargetCondition_DragToPlace::TargetCondition() { event_TargetDone.Invoke(); }

}  // namespace game
