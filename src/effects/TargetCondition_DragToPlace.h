// A target done at the first touch: every unit of work raises
// event_TargetDone. Always worked on entering, whatever was authored.
#pragma once

#include "effects/TargetConditionBase.h"

namespace game {

class TargetCondition_DragToPlace : public TargetConditionBase {
 public:
  TargetCondition_DragToPlace() = default;
  TargetCondition_DragToPlace(const TargetCondition_DragToPlace&) = default;

  /// Sets effectTriggerEnum to OnTriggerEnter.
  void Start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override {}
  void TargetEffects_Stop() override {}
};

}  // namespace game
