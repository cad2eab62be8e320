/*
 * Acts on sibling components looked up at the time of each call, so they may be added or removed
 * in between. The fades work in two parts: PrepareSoftFade stores the image and the step in run_
 * and sets the starting alpha, then a routine changes the image once per physics step until its
 * alpha reaches the end.
 */
#include "effects/OtherBasicEffects.h"

#include "effects/EffectsSetup.h"
#include "effects/ItemDrag.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"

namespace game {

void OtherBasicEffects::Effect_Destroy() { eng::GameObject::Destroy(gameObject()); }

void OtherBasicEffects::Effect_EnableDragableItem(bool enabled) {
  auto* item = GetComponent<ItemDrag>();
  if (!item) {
    EffectsSetupError(this, "Effect_EnableDragableItem needs an ItemDrag on its object");
    return;
  }
  item->isDraggable = enabled;
  if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(enabled);
  if (auto* body = GetComponent<eng::Rigidbody2D>()) body->SetSimulated(enabled);
  // The target areas themselves are switched, which also affects other items that list the same
  // colliders.
  for (auto& target : item->targets)
    if (eng::Collider2D* c = target.Get()) c->SetEnabled(enabled);
}

void OtherBasicEffects::Effect_PlayAnimation(const std::string& animStateName) {
  if (auto* anim = GetComponent<eng::Animator>()) anim->Play(animStateName);
}

void OtherBasicEffects::IncreaseAnimatorCounter() {
  auto* anim = GetComponent<eng::Animator>();
  if (!anim) return;
  run_.tempAnimCounter = anim->GetInteger("Counter") + 1;
  anim->SetInteger("Counter", run_.tempAnimCounter);
}

bool OtherBasicEffects::PrepareSoftFade(float startAlpha, float ammount) {
  run_.tmpImage = GetComponent<eng::Image>();
  eng::Image* image = run_.tmpImage.Get();
  if (!image) {
    EffectsSetupError(this, "Image component is missing!");
    return false;
  }
  image->SetColor({1, 1, 1, startAlpha});
  // Red, green and blue stay 0, so the routines change nothing but alpha; a step of 0.02 takes
  // about 50 physics steps.
  run_.tmpColor = {0, 0, 0, ammount};
  // Shown before the caller starts its routine, which would not outlive a hidden object.
  gameObject()->SetActive(true);
  return true;
}

void OtherBasicEffects::Effect_SoftAppear(float ammount) {
  if (PrepareSoftFade(0, ammount)) StartCoroutine(SoftAppearC());
}

void OtherBasicEffects::Effect_SoftDisappear(float ammount) {
  if (PrepareSoftFade(1, ammount)) StartCoroutine(SoftDisappearC());
}

eng::Routine OtherBasicEffects::SoftAppearC() {
  co_await eng::EndOfFrame;
  // Fetched again at each step, so the fade simply ends when the image is gone.
  while (eng::Image* image = run_.tmpImage.Get()) {
    eng::Color c = image->color();
    // Tests for reaching or passing 1, as steps need not land on it: with 0.3, the fourth step
    // goes past and the next check ends the fade.
    if (c.a >= 1) break;
    image->SetColor({c.r + run_.tmpColor.r, c.g + run_.tmpColor.g, c.b + run_.tmpColor.b, c.a + run_.tmpColor.a});
    co_await eng::NextPhysicsStep;
  }
}

eng::Routine OtherBasicEffects::SoftDisappearC() {
  co_await eng::EndOfFrame;
  while (eng::Image* image = run_.tmpImage.Get()) {
    eng::Color c = image->color();
    if (c.a <= 0) {
      // Ready for the next appearance; hiding the object ends this routine.
      image->SetColor({1, 1, 1, 1});
      gameObject()->SetActive(false);
      co_return;
    }
    image->SetColor({c.r - run_.tmpColor.r, c.g - run_.tmpColor.g, c.b - run_.tmpColor.b, c.a - run_.tmpColor.a});
    co_await eng::NextPhysicsStep;
  }
}

}  // namespace game
