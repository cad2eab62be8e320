/*
 * Walks a counter through the items and raises the finishing event on stepping past the last one.
 * The counter stays past the end afterwards, so another pass needs it set back first.
 */
#include "effects/BasicEffects_ItemGroupManager.h"

#include "effects/EffectsSetup.h"
#include "platform/core/GameObject.h"

namespace game {

eng::GameObject* BasicEffects_ItemGroupManager::Current() const {
  if (counter < 0 || counter >= static_cast<int32_t>(items.size())) {
    // Stepping a group past its end is a wiring mistake of the scene.
    EffectsSetupError(this, "The item group has no item at its counter");
    return nullptr;
  }
  return items[static_cast<size_t>(counter)].Get();
}

void BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward(bool destroyPrevious) {
  if (destroyPrevious)
    if (eng::GameObject* previous = Current()) eng::GameObject::Destroy(previous);
  ++counter;
  // With 3 items, the call made at counter 2 moves it to 3 and raises the event; further calls
  // raise it again.
  if (counter < static_cast<int32_t>(items.size())) {
    if (eng::GameObject* next = items[static_cast<size_t>(counter)].Get()) next->SetActive(true);
  } else {
    finishedGroupOfItems.Invoke();
  }
}

void BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward(bool destroyPrevious) {
  if (eng::GameObject* current = Current()) {
    current->SetActive(false);
    if (destroyPrevious) eng::GameObject::Destroy(current);
  }
  ++counter;
  // Equality raises the event only on the step that reaches the size, so further calls don't
  // repeat it.
  if (counter == static_cast<int32_t>(items.size())) finishedGroupOfItems.Invoke();
}

void BasicEffects_ItemGroupManager::RemapReferences(const eng::ObjectRemap& map) {
  for (auto& item : items)
    if (auto mapped = map.Map(item)) item = mapped;
}

}  // namespace game
