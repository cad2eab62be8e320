/*
 * Stores a list's unlocked items by position, so reordering the items changes what a saved game
 * unlocks. Loading only clears locks and never sets one. Saving rewrites the whole set.
 */
#include "catalog/Category.h"

#include "catalog/UnlockedIndices.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using eng::SettingsStore;

void Category::LoadUnlocked() {
  if (!SettingsStore::HasKey(UnlockedKey())) return;
  std::string stored = SettingsStore::GetString(UnlockedKey());
  for (int index : ParseUnlockedIndices(stored)) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index >= 0 && static_cast<size_t>(index) < items.size())
      items[static_cast<size_t>(index)]->Locked = false;
    else
      eng::Log::Info("Ignoring unlocked index " + std::to_string(index) + " of " + name + ": not in the list");
  }
}

void Category::SaveUnlocked() const {
  std::vector<bool> unlocked;
  for (auto& item : items) unlocked.push_back(!item->Locked);
  SettingsStore::SetString(UnlockedKey(), FormatUnlockedIndices(unlocked));
  SettingsStore::Save();
}

// Compares addresses, so an equal copy of an item gives -1.
int Category::IndexOf(const DressUpItem* item) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == item) return static_cast<int>(i);
  return -1;
}

}  // namespace game
