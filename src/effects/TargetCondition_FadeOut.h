// A target done when the image on it has faded out: each unit of work takes
// fadeAmount / 1000 from the image's alpha while it is above 0; the next
// unit after that finishes the target for good (its collider is switched
// off).
#pragma once

#include "effects/TargetConditionBase.h"
#include "platform/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class TargetCondition_FadeOut : public TargetConditionBase {
 public:
  TargetCondition_FadeOut() = default;
  TargetCondition_FadeOut(const TargetCondition_FadeOut& other)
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
