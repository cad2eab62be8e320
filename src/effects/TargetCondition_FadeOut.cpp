/*
 * Lowers the image's alpha unit by unit and finishes on the first unit that finds it at 0 or
 * below.
 */
#include "effects/TargetCondition_FadeOut.h"

#include "effects/EffectsSetup.h"
#include "effects/TargetFade.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

void TargetCondition_FadeOut::Start() {
  targetImage = GetComponent<eng::Image>();
  if (!targetImage) EffectsSetupError(this, "Image component is missing!");
}

void TargetCondition_FadeOut::TargetCondition() {
  if (targetDone) return;
  eng::Image* image = targetImage.Get();
  if (!image) return;
  if (image->color().a > 0) {
    // A fadeAmount of 50 gives a step of -0.05.
    AddAlpha(*image, -fadeAmount / 1000);
    return;
  }
  FinishFade(*this, targetDone);
}

}  // namespace game
