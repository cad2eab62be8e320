/*
 * Keeps a palette's unlocks in the settings store as a list of positions. Positions are the only
 * identity stored, so reordering makeupChoices moves the unlocks to other choices; stored
 * positions beyond the list are ignored.
 */
#include "catalog/MakeUpChoice.h"
#include "catalog/UnlockedIndices.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using eng::SettingsStore;

void MakeUpPallete::LoadUnlocked() {
  if (!SettingsStore::HasKey(UnlockedKey())) return;
  for (int index : ParseUnlockedIndices(SettingsStore::GetString(UnlockedKey())))
    if (index >= 0 && static_cast<size_t>(index) < makeupChoices.size())
      makeupChoices[static_cast<size_t>(index)].Locked = false;
}

void MakeUpPallete::SaveUnlocked() const {
  std::vector<bool> unlocked;
  for (auto& c : makeupChoices) unlocked.push_back(!c.Locked);
  SettingsStore::SetString(UnlockedKey(), FormatUnlockedIndices(unlocked));
  SettingsStore::Save();
}

}  // namespace game
