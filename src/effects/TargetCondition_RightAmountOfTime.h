// A target done by leaving it within a window of work: longer than minTime
// and shorter than maxTime. Each unit of work adds one physics step to the
// timer; passing minTime raises event_BecameGoodDone, reaching maxTime
// event_BecameOverDone (once each per visit). Leaving raises
// event_TargetDone when good, event_TargetFail when over, nothing when
// under, and starts the target over. It stays workable after being done.
#pragma once

#include "effects/ETargetDoneGood.h"
#include "effects/TargetConditionBase.h"

namespace game {

class TargetCondition_RightAmountOfTime : public TargetConditionBase {
 public:
  TargetCondition_RightAmountOfTime() = default;
  TargetCondition_RightAmountOfTime(const TargetCondition_RightAmountOfTime& other)
      : TargetConditionBase(other),
        minTime(other.minTime),
        maxTime(other.maxTime),
        event_BecameGoodDone(other.event_BecameGoodDone),
        event_BecameOverDone(other.event_BecameOverDone),
        event_TargetFail(other.event_TargetFail) {}

  /// Authored: the window, seconds.
  float minTime = 0, maxTime = 0;
  eng::Event event_BecameGoodDone, event_BecameOverDone, event_TargetFail;
  /// State: seconds worked in this visit, and the result so far.
  float timer = 0;
  ETargetDoneGood tgd = ETargetDoneGood::UnderDone;
  bool goodDoneFlag = false, overDoneFlag = false;

  /// Starts under done; a target worked on entering is a setup error.
  void Start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override {}
  /// Raises the visit's result and starts over.
  void TargetEffects_Stop() override;
};

}  // namespace game
