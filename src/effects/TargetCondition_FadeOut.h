// A target done when the image on it has faded out: each unit of work takes
// fadeAmount / 1000 from the image's alpha while it is above 0; the next
// unit after that finishes the target for good (its collider is switched
// off).
#pragma once

#include "effects/TargetFade.h"

namespace game {

class TargetCondition_FadeOut : public TargetFade {
 public:
  TargetCondition_FadeOut() : TargetFade(Towards::NoAlpha) {}
  TargetCondition_FadeOut(const TargetCondition_FadeOut&) = default;
};

}  // namespace game
