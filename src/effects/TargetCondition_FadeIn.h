// A target done when the image on it has faded in: each unit of work adds
// fadeAmount / 1000 to the image's alpha while it is below 1; the next unit
// after that finishes the target for good (its collider is switched off).
#pragma once

#include "effects/TargetConditionBase.h"
#include "platform/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class TargetCondition_FadeIn : public TargetConditionBase {
 public:
  TargetCondition_FadeIn() = default;
  TargetCondition_FadeIn(const TargetCondition_FadeIn& other)
      : TargetConditionBase(other), fadeAmount(other.fadeAmount) {}

  /// Authored: thousandths of full alpha per unit of work.
  float fadeAmount = 0;
  /// State: the target's own image (taken at start).
  eng::Ref<eng::Image> targetImage;
  /// State: done for good.
  bool targetDone = false;

  /// Takes the own image; without one, a setup error.
  void Start() override;
  void TargetCondition() override;
  void TargetEffects_Start() override {}
  /// Nothing: the alpha reached so far stays.
  void TargetEffects_Stop() override {}
};

}  // namespace game
