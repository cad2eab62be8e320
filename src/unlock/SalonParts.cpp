#include "unlock/SalonParts.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace game {

using eng::GameObject;

void ScrollListToStart(GameObject* content) {
  GameObject* view = content && content->parent() ? content->parent()->parent() : nullptr;
  if (!view) return;
  if (auto* scroll = view->GetComponent<eng::ScrollRect>()) scroll->SetNormalizedPosition({1, 1});
}

void HideCategoryHighlights(GameObject* categories) {
  if (!categories) return;
  for (int k = 0; k < categories->childCount(); ++k)
    if (GameObject* selected = categories->GetChild(k)->Find("Selected")) selected->SetActive(false);
}

void PlayParticles(GameObject* effect) {
  if (!effect) return;
  if (auto* p = effect->GetComponent<eng::ParticleSystem>()) p->Play();
}

void PlayFullParticle(GameObject* effect) {
  if (!effect) return;
  for (int k = 0; k < effect->childCount(); ++k) PlayParticles(effect->GetChild(k));
  if (auto* animator = effect->GetComponent<eng::Animator>()) {
    animator->Rebind();
    animator->Play("Particle");
  }
}

}  // namespace game
