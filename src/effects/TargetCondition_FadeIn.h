// A target done when the image on it has faded in: each unit of work adds
// fadeAmount / 1000 to the image's alpha while it is below 1; the next unit
// after that finishes the target for good (its collider is switched off).
#pragma once

#include "effects/TargetFade.h"

namespace game {

class TargetCondition_FadeIn : public TargetFade {
 public:
  TargetCondition_FadeIn() : TargetFade(Towards::FullAlpha) {}
  TargetCondition_FadeIn(const TargetCondition_FadeIn&) = default;
};

}  // namespace game
