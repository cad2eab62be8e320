/*
 * Moves one shared counter through the item list: each effect first deals with the object at the
 * counter, then advances it and checks for the end. Current() guards the list bounds, reporting an
 * error and giving null outside them.
 */
#include "effects/BasicEffects_ItemGroupManager.h"

#include "effects/EffectsSetup.h"
#include "platform/core/GameObject.h"

namespace game {

eng::GameObject* BasicEffects_ItemGroupManager::Current() const {
  if (run_.counter < 0 || run_.counter >= static_cast<int32_t>(items.size())) {
    // Stepping a group past its end is a wiring mistake of the scene.
    EffectsSetupError(this, "The item group has no item at its counter");
    return nullptr;
  }
  return items[static_cast<size_t>(run_.counter)].Get();
}

void BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward(bool destroyPrevious) {
  if (destroyPrevious)
    if (eng::GameObject* previous = Current()) eng::GameObject::Destroy(previous);
  ++run_.counter;
  if (run_.counter < static_cast<int32_t>(items.size())) {
    if (eng::GameObject* next = items[static_cast<size_t>(run_.counter)].Get()) next->SetActive(true);
  } else {
    finishedGroupOfItems.Invoke();
  }
}

void BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward(bool destroyPrevious) {
  if (eng::GameObject* current = Current()) {
    // Hidden at once, since a destroyed object only goes at the end of the frame.
    current->SetActive(false);
    if (destroyPrevious) eng::GameObject::Destroy(current);
  }
  ++run_.counter;
  // With three items, the step from 2 to 3 raises the event; equality keeps further steps from
  // raising it again.
  if (run_.counter == static_cast<int32_t>(items.size())) finishedGroupOfItems.Invoke();
}

void BasicEffects_ItemGroupManager::RemapReferences(const eng::ObjectRemap& map) {
  for (auto& item : items)
    if (auto mapped = map.Map(item)) item = mapped;
}

}  // namespace game
