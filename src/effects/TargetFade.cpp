/*
 * Moves the image's alpha one step per unit of work and finishes on the first unit that finds it
 * at or past its end, so an image already there finishes at once.
 */
#include "effects/TargetFade.h"

#include "effects/EffectsSetup.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"

namespace game {

void TargetFade::Start() {
  run_.image = GetComponent<eng::Image>();
  if (!run_.image) EffectsSetupError(this, "Image component is missing!");
}

void TargetFade::TargetCondition() {
  if (run_.done) return;
  eng::Image* image = run_.image.Get();
  if (!image) return;
  eng::Color c = image->color();
  const bool fadingIn = towards_ == Towards::FullAlpha;
  if (fadingIn ? c.a < 1 : c.a > 0) {
    // The alpha may pass 0 or 1 on its last step; red, green and blue stay.
    c.a += (fadingIn ? fadeAmount : -fadeAmount) / 1000;
    // c is a local copy, so the new alpha reaches the image only here.
    image->SetColor(c);
    return;
  }
  run_.done = true;
  if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
  event_TargetDone.Invoke();
}

}  // namespace game
