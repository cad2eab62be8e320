// A target done after a time of work: each unit of work adds one physics
// step to the timer until it reaches periodOfTime; the next unit finishes
// the target. The time worked adds up over several visits.
#pragma once

#include "effects/TargetConditionBase.h"

namespace game {

class TargetCondition_FinishAfterPeriodOfTime : public TargetConditionBase {
 public:
  TargetCondition_FinishAfterPeriodOfTime() = default;
  TargetCondition_FinishAfterPeriodOfTime(const TargetCondition_FinishAfterPeriodOfTime&) = default;

  /// Authored: seconds of work.
  float periodOfTime = 0;
  /// Seconds worked so far.
  float timer() const { return run_.timer; }
  /// Done for good.
  bool targetDone() const { return run_.done; }

  /// A target worked on entering cannot measure time: a setup error.
  void Start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override {}
  /// Nothing: the timer keeps the time worked.
  void TargetEffects_Stop() override {}

 private:
  struct Run {
    float timer = 0;
    bool done = false;
  };
  eng::RunState<Run> run_;
};

/// The setup error of a timed target worked on entering.
inline constexpr const char* kTimedTargetTriggerError =
    "effectTriggerEnum should be set OnTriggerStay or OnRub for this effect";

}  // namespace game
