/*
 * Keeps no counter of its own: both effects read "Counter" back from the animator found in Start
 * and write it changed by one, or do nothing without an animator.
 */
#include "effects/BasicEffects_AnimatorStateManager.h"

#include "effects/EffectsSetup.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void BasicEffects_AnimatorStateManager::Start() {
  if (!anim) anim = GetComponent<eng::Animator>();
  if (!anim)
    EffectsSetupError(this, "No Animator is set on BasicEffects_AnimatorStateManager or attached to its object!");
}

void BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter() {
  if (eng::Animator* a = anim.Get()) a->SetInteger("Counter", a->GetInteger("Counter") + 1);
}

void BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter() {
  if (eng::Animator* a = anim.Get()) a->SetInteger("Counter", a->GetInteger("Counter") - 1);
}

void BasicEffects_AnimatorStateManager::RemapReferences(const eng::ObjectRemap& map) {
  // When the map yields nothing, the old reference stays rather than being cleared.
  if (auto mapped = map.Map(anim)) anim = mapped;
}

}  // namespace game
