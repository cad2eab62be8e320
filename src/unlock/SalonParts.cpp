/*
 * Carries out the panel and effect steps that the salon controllers share, as free functions that
 * keep no state: the caller passes in its list, objects and change counter. Opening a category
 * slides the panel in, resets the lists, fills the item list, then marks the worn item and scrolls
 * back. MarkWorn has to follow the fill, because it compares the category with the source the list
 * holds at that moment.
 */
#include "unlock/SalonParts.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "shell/SoundManager.h"
#include "unlock/ItemList.h"

namespace game {

using eng::GameObject;

bool AttachOwnItemList(eng::Component& salon, eng::Ref<ItemList>& list) {
  ItemList* own = list.Get();
  // A list on another object is not reused: the reference moves to a new one on the salon's
  // object, and the old component stays as it is.
  if (own && own->gameObject() == salon.gameObject()) return false;
  list = salon.gameObject()->AddComponent<ItemList>();
  return true;
}

void MarkWorn(ItemList* list, const std::shared_ptr<Category>& category, const DressUpItemRef& worn) {
  if (!list || !category) return;
  auto shown = std::dynamic_pointer_cast<CategorySource>(list->source());
  if (!shown || shown->category() != category) return;
  const auto& items = category->items;
  const auto at = worn ? std::find(items.begin(), items.end(), worn) : items.end();
  list->MarkChoice(at == items.end() ? -1 : static_cast<int>(at - items.begin()));
}

void SlideListPanelIn(GameObject* scrollHolder) {
  if (!scrollHolder) return;
  if (auto* animator = scrollHolder->GetComponent<eng::Animator>()) animator->SetTrigger("show");
}

void ResetListsForCategory(ItemList* list, GameObject* categoryContent, const std::string& categoryButton) {
  // Cleaning leaves the template button, whose mark is then hidden below before the next Fill
  // copies it.
  if (list) list->CleanScroll();
  HideCategoryHighlights(categoryContent);
  if (list) list->DeselectChoices();
  if (categoryContent)
    if (GameObject* selected = categoryContent->Find(categoryButton + "/Selected")) selected->SetActive(true);
}

void PlayChangeSounds(int32_t& itemsChanged) {
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->Play_DressUpButtonClick();
  ++itemsChanged;
  // The count has already gone up here, so the change from 4 to 5 plays the phrase. It advances
  // without a sound manager too.
  if (itemsChanged % 5 == 0 && sound) sound->Play_RandomPhrase();
}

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
