#include "makeup/DraggableMakeUpChoice.h"

#include "makeup/MakeUpTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
eng::ScrollRect* ScrollAbove(const eng::GameObject* g) {
  return g && g->parent() ? g->parent()->GetComponentInParent<eng::ScrollRect>() : nullptr;
}
}  // namespace

void DraggableMakeUpChoice::OnClick() {
  if (auto* button = GetComponent<eng::Button>()) button->onClick.Invoke();
}

void DraggableMakeUpChoice::OnPointerClick(eng::PointerEventData& e) {
  // The input system hands a tap to every click handler on the object, the
  // Button included: when that Button answers this tap itself, running its
  // actions here as well would apply the item twice per tap.
  auto* button = GetComponent<eng::Button>();
  if (button && e.pointerPress.Get() == gameObject() && button->isActiveAndEnabled() && button->IsInteractable())
    return;
  OnClick();
}

void DraggableMakeUpChoice::EndDrag() {
  MakeUpTutorial::HideInScene();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ActionCompleted1Sound();
}

void DraggableMakeUpChoice::OnInitializePotentialDrag(eng::PointerEventData& e) {
  if (auto* scroll = ScrollAbove(gameObject())) scroll->OnInitializePotentialDrag(e);
}
void DraggableMakeUpChoice::OnBeginDrag(eng::PointerEventData& e) {
  // The press has become a drag: releasing it over the same button (which
  // scrolls along under the finger) is no tap and puts nothing on.
  e.eligibleForClick = false;
  if (auto* scroll = ScrollAbove(gameObject())) scroll->OnBeginDrag(e);
}
void DraggableMakeUpChoice::OnDrag(eng::PointerEventData& e) {
  if (auto* scroll = ScrollAbove(gameObject())) scroll->OnDrag(e);
}
void DraggableMakeUpChoice::OnEndDrag(eng::PointerEventData& e) {
  if (auto* scroll = ScrollAbove(gameObject())) scroll->OnEndDrag(e);
  EndDrag();
}

}  // namespace game
