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
  TargetCondition_RightAmountOfTime(const TargetCondition_RightAmountOfTime&) = default;

  /// Authored: the window, seconds.
  float minTime = 0, maxTime = 0;
  eng::Event event_BecameGoodDone, event_BecameOverDone, event_TargetFail;
  /// Seconds worked in this visit, and the result so far.
  float timer() const { return run_.timer; }
  ETargetDoneGood tgd() const { return run_.tgd; }
  bool goodDoneFlag() const { return run_.goodDone; }
  bool overDoneFlag() const { return run_.overDone; }

  /// Starts under done; a target worked on entering is a setup error.
  void Start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override {}
  /// Raises the visit's result and starts over.
  void TargetEffects_Stop() override;

 private:
  struct Run {
    float timer = 0;
    ETargetDoneGood tgd = ETargetDoneGood::UnderDone;
    bool goodDone = false, overDone = false;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
