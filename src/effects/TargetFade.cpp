#include "effects/TargetFade.h"

#include "effects/TargetConditionBase.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

void AddAlpha(eng::Image& image, float delta) {
  eng::Color c = image.color();
  c.a += delta;
  image.SetColor(c);
}

void FinishFade(TargetConditionBase& target, bool& targetDone) {
  targetDone = true;
  if (auto* collider = target.GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
  target.event_TargetDone.Invoke();
}

}  // namespace game
