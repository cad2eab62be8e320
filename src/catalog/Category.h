// A list asset of items (one salon category), with its unlocks stored under
// the asset's name + "Unlocked".
#pragma once

#include <string>
#include <vector>

#include "base/StoredKeys.h"
#include "catalog/DressUpItem.h"

namespace game {

class Category {
 public:
  /// The asset's name: the stem of its stored key. Unique among all lists.
  std::string name;
  std::vector<DressUpItemRef> items;

  std::string UnlockedKey() const { return name + stored::kListUnlocked.name; }
  /// Clears Locked on every stored index that is an index of the list. Never
  /// locks anything; an absent key changes nothing.
  void LoadUnlocked();
  /// Writes the indices of every unlocked item and flushes the store.
  void SaveUnlocked() const;
  /// Index of `item` in the list, or -1.
  int IndexOf(const DressUpItem* item) const;
};

}  // namespace game
