/*
 * Resolves an entry through Item(), whose null for a missing category or an index outside the list
 * makes Icon return null and Unlock change and store nothing.
 */
#include "unlock/ItemSource.h"

namespace game {

DressUpItem* CategorySource::Item(int i) const {
  if (!category_ || i < 0 || i >= static_cast<int>(category_->items.size())) return nullptr;
  return category_->items[static_cast<size_t>(i)].get();
}

std::shared_ptr<eng::Sprite> CategorySource::Icon(int i) const {
  auto* item = Item(i);
  return item ? item->IconSprite() : nullptr;
}

void CategorySource::Unlock(int i) {
  auto* item = Item(i);
  if (!item) return;
  item->Locked = false;
  category_->SaveUnlocked();
}

}  // namespace game
