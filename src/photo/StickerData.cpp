/*
 * Builds the sticker list from a catalog category and carries its unlocks to and from the settings
 * store. The first Current() call builds one StickerData and later calls hand out the same object,
 * so an unlock made through one StickerSource shows in the others that share it. Unlock() clears
 * the flag in memory, then rewrites the whole stored set.
 */
#include "photo/StickerData.h"

#include "catalog/CatalogLoader.h"
#include "catalog/Category.h"
#include "catalog/UnlockedIndices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using eng::SettingsStore;

void StickerData::LoadUnlocked() {
  if (!SettingsStore::HasKey(UnlockedKey())) return;
  for (int index : ParseUnlockedIndices(SettingsStore::GetString(UnlockedKey()))) {
    // With five stickers, a stored 3 clears the lock of the fourth, while a stored 7 is only
    // logged.
    if (index >= 0 && static_cast<size_t>(index) < stickers.size())
      stickers[static_cast<size_t>(index)].locked = false;
    else
      eng::Log::Info("Ignoring unlocked index " + std::to_string(index) + " of " + name + ": not in the list");
  }
}

void StickerData::SaveUnlocked() const {
  std::vector<bool> unlocked;
  unlocked.reserve(stickers.size());
  // Position in this vector is the sticker's index, so the order must match `stickers`.
  for (const auto& s : stickers) unlocked.push_back(!s.locked);
  SettingsStore::SetString(UnlockedKey(), FormatUnlockedIndices(unlocked));
  SettingsStore::Save();
}

std::shared_ptr<StickerData> StickerData::FromCategory(const Category& list) {
  auto data = std::make_shared<StickerData>();
  data->name = list.name;
  for (const auto& item : list.items) {
    StickerItem s;
    s.locked = item->Locked;
    s.lockType = item->lockType;
    s.price = item->coins;
    s.sticker = item->MaterialSprite();
    data->stickers.push_back(std::move(s));
  }
  return data;
}

std::shared_ptr<StickerData> StickerData::Current() {
  auto& assets = eng::Engine::Get().Service<StickerAssets>();
  if (!assets.data) assets.data = FromCategory(*Catalog::Current("Stickers"));
  return assets.data;
}

StickerItem* StickerSource::Item(int i) const {
  if (!data_ || i < 0 || i >= static_cast<int>(data_->stickers.size())) return nullptr;
  // Points into the vector: adding or removing stickers can leave it dangling.
  return &data_->stickers[static_cast<size_t>(i)];
}

std::shared_ptr<eng::Sprite> StickerSource::Icon(int i) const {
  const StickerItem* s = Item(i);
  return s ? s->sticker : nullptr;
}

void StickerSource::Unlock(int i) {
  StickerItem* s = Item(i);
  if (!s) return;
  s->locked = false;
  data_->SaveUnlocked();
}

}  // namespace game
